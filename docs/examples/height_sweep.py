#!/usr/bin/python3
"""A sweep of the height of one winding: the legacy inductance against H,
coloured by the formula that computes it, the exact inductance of the same
winding beside it, and the legacy figure's relative error below. Writes
docs/python-height-sweep.png.

    PYTHONPATH=build/python /usr/bin/python3 docs/examples/height_sweep.py
"""
import pathlib

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np

import varn

OUT = pathlib.Path(__file__).resolve().parents[1] / "python-height-sweep.png"

# A winding from 10 mm to 30 mm radius of 0.5 mm wire, 2 mm to 80 mm high.
H = np.linspace(0.002, 0.08, 400)
result = varn.legacy(R1=0.01, R2=0.03, H=H, D=0.0005, LAMBDA=0.6)
assert result.ok.all(), set(result.status)

# The exact inductance of the same stored winding and the same turn count N.
exact = varn.exact.inductance(result.R1, result.R2, result.H, result.N)
assert exact.ok.all(), set(exact.status)
error = (result.L - exact.L) / exact.L

figure, (axes, below) = plt.subplots(2, 1, figsize=(8, 6.5), dpi=110, sharex=True,
                                     gridspec_kw={"height_ratios": [3, 1.4]})
for regime, colour in [("wide-flat", "tab:purple"), ("flat", "tab:green"),
                       ("short", "tab:orange"), ("long", "tab:blue")]:
    chosen = result.regime == regime
    if chosen.any():
        axes.plot(H[chosen] * 1e3, result.L[chosen] * 1e3, ".", ms=3, color=colour,
                  label=f"legacy, {regime} formula")
        below.plot(H[chosen] * 1e3, error[chosen] * 100, ".", ms=3, color=colour)
axes.plot(H * 1e3, exact.L * 1e3, "k-", lw=1, label="exact, same N")

axes.set_ylabel("inductance L (mH)")
axes.set_title("R1 = 10 mm, R2 = 30 mm, D = 0.5 mm, LAMBDA = 0.6: L against H")
axes.grid(True, alpha=0.3)
axes.legend()
below.axhline(0, color="k", lw=0.8)
below.set_xlabel("height H (mm)")
below.set_ylabel("legacy error (%)")
below.grid(True, alpha=0.3)
figure.tight_layout()
figure.savefig(OUT)
print(f"{OUT}: {H.size} heights, L from {result.L.min():.4g} H to {result.L.max():.4g} H; "
      f"legacy error from {error.min():.3%} to {error.max():.3%}")
