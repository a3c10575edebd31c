#!/usr/bin/python3
"""The legacy field of a wide flat winding: |B| in colour, the direction of
the field as streamlines, the winding's cross-section on both sides of the
axis. Writes docs/python-field-map.png.

    PYTHONPATH=build/python /usr/bin/python3 docs/examples/field_map.py
"""
import pathlib

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np

import varn

OUT = pathlib.Path(__file__).resolve().parents[1] / "python-field-map.png"

design = {"R1": 0.005, "R2": 0.05, "H": 0.01, "D": 0.0005, "Freq": 50, "Ed": 12}
x = np.linspace(-0.08, 0.08, 241)
z = np.linspace(-0.04, 0.04, 121)
field = varn.field_map(design, x, z)
assert field.design_status == "ok" and field.ok.all()

figure, axes = plt.subplots(figsize=(9, 5), dpi=110)
image = axes.pcolormesh(field.x * 1e3, field.z * 1e3, field.B * 1e3, shading="nearest",
                        cmap="viridis")
figure.colorbar(image, ax=axes, label="|B| (mT, RMS)")
# The stored float32 coordinates are not quite evenly spaced; streamplot
# wants the even grid they were made from.
axes.streamplot(x * 1e3, z * 1e3, field.Bxd, field.Bzd, color="white",
                linewidth=0.6, density=1.2, arrowsize=0.8)
s = field.design
for inner_edge in (s["R1"], -s["R2"]):
    axes.add_patch(plt.Rectangle((inner_edge * 1e3, -s["H"] / 2 * 1e3),
                                 (s["R2"] - s["R1"]) * 1e3, s["H"] * 1e3,
                                 fill=False, edgecolor="red", linewidth=1.2))
axes.set_aspect("equal")
axes.set_xlabel("x (mm), radial")
axes.set_ylabel("z (mm), along the axis")
axes.set_title(f"R1 5 mm, R2 50 mm, H 10 mm, 12 V at 50 Hz: Id = {field.Id:.4g} A")
figure.tight_layout()
figure.savefig(OUT)
print(f"{OUT}: {field.B.size} points, |B| up to {np.nanmax(field.B):.4g} T")
