#!/usr/bin/python3
"""Reference values of the exact inductance and field of a thick winding, at 32 digits.

The winding is a uniform azimuthal current density over R1 <= r <= R2, -H/2 <= z <= H/2.
Every figure is computed twice, by formulations that share no kernel:

  inductance  LC: Neumann's formula with z, z' and r' integrated in closed form, leaving a 2-D
                  integral over (r, psi) of elementary functions;
              LD: the closed-form mutual inductance of two coaxial current sheets (Carlson
                  elliptic integrals), integrated over the radii of the two sheets.
  field       FA: Biot-Savart with the axial source coordinate integrated in closed form,
                  a 2-D integral over (a, phi) of elementary functions;
              FB: the field of an ideal current sheet (Carlson elliptic integrals)
                  integrated over the winding radius.

The C++ layer uses neither LC nor FA, and evaluates its elliptic integrals by another
algorithm (Bulirsch's cel). The table keeps the LC / FA value, rounded to the digits on which
the two formulations agreed, with that count. Run once by hand; the tests read the table:

    /usr/bin/python3 tools/exact_references.py 13 > tests/exact/data/references.csv
"""
import json
import sys
import time
from multiprocessing import Pool

import mpmath as mp

mp.mp.dps = 32
MU0 = 4 * mp.pi * mp.mpf(10) ** -7
AMPERE_TURNS = 1000  # the field is tabulated for N I = 1000 A


def geometric_cuts(lo, hi, start, scale, ratio=4):
    """Points start + scale * ratio^k (k >= 0) inside (lo, hi), either direction of scale."""
    cuts = []
    step = scale
    for _ in range(60):
        p = start + step
        if not (lo < p < hi):
            break
        cuts.append(p)
        step *= ratio
    return cuts


def breakpoints(lo, hi, cuts):
    pts = sorted(set([lo, hi] + [c for c in cuts if lo < c < hi]))
    return pts


# ---- inductance, formulation LC (elementary kernel over (r, psi)) -------------------------

def lc_inductance(R1, R2, H):
    R1, R2, H = mp.mpf(R1), mp.mpf(R2), mp.mpf(H)
    A = (R2 - R1) * H

    def U(rho, q):
        return 2 * (H * rho**2 / 2 * mp.asinh(H / rho) + H**2 * q / 2 - q**3 / 3 + rho**3 / 3)

    def P0(t, b, rho, q):
        B = mp.sqrt(b * b + H * H)
        return 2 * (H * (t * mp.asinh(H / rho) + H * mp.asinh(t / B) - b * mp.atan(H * t / (b * q)))
                    - (t * q / 2 + B * B / 2 * mp.asinh(t / B))
                    + (t * rho / 2 + b * b / 2 * mp.asinh(t / b)))

    def bracket(r, psi):
        c, s = mp.cos(psi), mp.sin(psi)
        b = r * s
        total = 0
        for Rp, sign in ((R2, 1), (R1, -1)):
            if Rp == 0:
                continue
            t = Rp - r * c
            rho = mp.sqrt(t * t + b * b)
            q = mp.sqrt(rho * rho + H * H)
            total += sign * (U(rho, q) + r * c * P0(t, b, rho, q))
        if R1 == 0:  # lower limit r' = 0: t = -r cos psi, rho = r
            t = -r * c
            rho = r
            q = mp.sqrt(rho * rho + H * H)
            total -= U(rho, q) + r * c * P0(t, b, rho, q)
        return c * total

    def inner(r):
        cuts = []
        for Rp in (R1, R2):
            d = abs(r - Rp)
            if d > 0:
                cuts += geometric_cuts(0, mp.pi, 0, d / r)
        cuts += geometric_cuts(0, mp.pi, 0, H / r)
        return mp.quad(lambda psi: bracket(r, psi), breakpoints(mp.mpf(0), mp.pi, cuts))

    rcuts = geometric_cuts(R1, R2, R1, H) + geometric_cuts(R1, R2, R2, -H)
    rcuts += [R1 + (R2 - R1) * k / 4 for k in (1, 2, 3)]
    val = mp.quad(lambda r: r * inner(r), breakpoints(R1, R2, rcuts))
    return MU0 / A**2 * val  # the pi of d psi = pi ds is absorbed: integral is over psi


# ---- inductance, formulation LD (sheet-sheet elliptic kernel over (r, r')) ----------------

def cel_carlson(kc, p, a, b):
    """Bulirsch's cel in Carlson form. At 32 digits, tanh-sinh nodes next to an end can
    round onto it: kc = 0 there is a rim's log singularity (weight 0, counted 0), and
    p = 0 only arises with b = 0 (the sheet's own radius), where cel = a K."""
    y = kc * kc
    a, b = mp.mpf(a), mp.mpf(b)  # (b - a) / 3 of Python ints would be a double
    if y == 0:
        return mp.mpf(0)
    if p == 0:
        return a * mp.elliprf(0, y, 1)
    if p == 1:
        return a * mp.elliprf(0, y, 1) + (b - a) / 3 * mp.elliprd(0, y, 1)
    return a * mp.elliprf(0, y, 1) + (b - p * a) / 3 * mp.elliprj(0, y, 1, p)


def ld_inductance(R1, R2, H):
    R1, R2, H = mp.mpf(R1), mp.mpf(R2), mp.mpf(H)
    A = (R2 - R1) * H

    def m(a, d):
        b = a - d
        s = a + b
        D = mp.sqrt(s * s + H * H)
        kc = mp.sqrt((d * d + H * H)) / D
        p = (d / s) ** 2
        kc0 = d / s
        return 2 * MU0 * a * b * (cel_carlson(kc, 1, 2 * D / 3, 2 * (2 * H * H - d * d) / (3 * D))
                                  - (2 * H * H * p / D) * cel_carlson(kc, p, 0, 1)
                                  + (2 * s / 3) * cel_carlson(kc0, 1, -1, kc0 * kc0))

    def inner(r):
        x = r - R1
        cuts = geometric_cuts(0, x, 0, H) + [x / 2]
        return mp.quad(lambda d: m(r, d), breakpoints(mp.mpf(0), x, cuts))

    rcuts = geometric_cuts(R1, R2, R1, H) + geometric_cuts(R1, R2, R2, -H)
    rcuts += [R1 + (R2 - R1) * k / 4 for k in (1, 2, 3)]
    return 2 / A**2 * mp.quad(inner, breakpoints(R1, R2, rcuts))


# ---- field, formulation FA (elementary kernel over (a, phi)) -------------------------------

def fa_field(R1, R2, H, r, z):
    R1, R2, H, r, z = map(mp.mpf, (R1, R2, H, r, z))
    J = AMPERE_TURNS / ((R2 - R1) * H)
    zt, zb = z - H / 2, z + H / 2

    def kern(a, phi):
        s2 = mp.sin(phi / 2) ** 2
        rho2 = (a - r) ** 2 + 4 * a * r * s2
        near = (a - r) + 2 * r * s2  # a - r cos(phi), without cancellation
        bz = a * near / rho2 * (zb / mp.sqrt(rho2 + zb * zb) - zt / mp.sqrt(rho2 + zt * zt)) \
            if rho2 != 0 else 0
        br = a * mp.cos(phi) * (1 / mp.sqrt(rho2 + zt * zt) - 1 / mp.sqrt(rho2 + zb * zb))
        return bz, br

    def inner(phi, part):
        acuts = []
        if r > 0:
            acuts += geometric_cuts(R1, R2, r, r * phi) + geometric_cuts(R1, R2, r, -r * phi)
            for zz in (zt, zb):
                if zz != 0:
                    acuts += geometric_cuts(R1, R2, r, abs(zz)) + geometric_cuts(R1, R2, r, -abs(zz))
            acuts.append(r)
        return mp.quad(lambda a: kern(a, phi)[part], breakpoints(R1, R2, acuts))

    def component(part):
        pcuts = []
        if r > 0:
            scales = [abs(zt), abs(zb), abs(r - R1), abs(r - R2)]
            for sc in scales:
                if sc > 0:
                    pcuts += geometric_cuts(0, mp.pi, 0, sc / r)
        return mp.quad(lambda phi: inner(phi, part), breakpoints(mp.mpf(0), mp.pi, pcuts))

    f = MU0 * J / (2 * mp.pi)
    return f * component(1), f * component(0)  # (Br, Bz)


# ---- field, formulation FB (ideal-sheet elliptic kernel over a) ----------------------------

def fb_field(R1, R2, H, r, z):
    R1, R2, H, r, z = map(mp.mpf, (R1, R2, H, r, z))
    J = AMPERE_TURNS / ((R2 - R1) * H)

    def sheet(a):
        bz = br = 0
        for zz, sign in ((z + H / 2, 1), (z - H / 2, -1)):
            den = mp.sqrt(zz * zz + (a + r) ** 2)
            alpha, beta = a / den, zz / den
            gamma = (a - r) / (a + r)
            kc = mp.sqrt(zz * zz + (a - r) ** 2) / den
            bz += sign * beta * cel_carlson(kc, gamma * gamma, 1, gamma)
            br += sign * alpha * cel_carlson(kc, 1, 1, -1)
        return MU0 / mp.pi * a / (a + r) * bz, MU0 / mp.pi * br

    cuts = []
    if R1 < r < R2:
        cuts.append(r)
    for zz in (z - H / 2, z + H / 2):
        sc = mp.sqrt(zz * zz) if zz != 0 else mp.mpf(0)
        if r > 0:
            base = min(max(r, R1), R2)
            if sc > 0:
                cuts += geometric_cuts(R1, R2, base, sc) + geometric_cuts(R1, R2, base, -sc)
            else:
                d = abs(r - base) if base != r else (R2 - R1) * mp.mpf(10) ** -6
                cuts += geometric_cuts(R1, R2, base, d) + geometric_cuts(R1, R2, base, -d)
    pts = breakpoints(R1, R2, cuts)
    bz = J * mp.quad(lambda a: sheet(a)[0], pts)
    br = J * mp.quad(lambda a: sheet(a)[1], pts)
    return br, bz


# ---- the table ------------------------------------------------------------------------------

COILS = [  # name, R1, R2, H (m)
    ("default", "0.01", "0.02", "0.03"),
    ("brooks", "0.01", "0.02", "0.01"),
    ("long", "0.01", "0.012", "0.1"),
    ("short", "0.02", "0.03", "0.01"),
    ("pancake", "0.005", "0.05", "0.002"),
    ("thin_wall", "0.05", "0.0501", "0.02"),
    ("very_long", "0.001", "0.002", "1.0"),
    ("disc", "0.001", "0.1", "0.001"),
    ("flattest", "0.01", "0.02", "0.00002"),
    ("longest", "0.01", "0.02", "20"),
    ("thinnest", "0.01998", "0.02", "0.03"),
    ("solid", "0", "0.02", "0.03"),
    ("solid_flattest", "0", "0.02", "0.00002"),
    ("thinnest_longest", "0.01998", "0.02", "20"),
    ("thinnest_flattest", "0.01998", "0.02", "0.00002"),
]

POINTS = [  # coil, r, z (m)
    ("default", "0", "0"), ("default", "0", "0.02"), ("default", "0.005", "0.02"),
    ("default", "0.005", "0"), ("default", "0.015", "0"), ("default", "0.015", "0.005"),
    ("default", "0.01", "0"), ("default", "0.02", "0"), ("default", "0.015", "0.015"),
    ("default", "0.01", "0.015"), ("default", "0.02", "0.015"), ("default", "0.03", "0"),
    ("default", "0.03", "0.01"), ("default", "0.2", "0"), ("default", "1", "0.5"),
    ("default", "0.000001", "0.005"), ("default", "0.015", "0.015000001"),
    ("default", "0.020000001", "0.005"), ("default", "0.0200001", "0.0150001"),
    ("pancake", "0.02", "0.001"), ("pancake", "0.02", "0.0005"), ("pancake", "0.06", "0.001"),
    ("very_long", "0.0015", "0.1"), ("very_long", "0.003", "0.5"),
    ("thin_wall", "0.05005", "0.01"), ("solid", "0.01", "0.015"), ("solid", "0.001", "0"),
]


def agreed_digits(a, b, scale):
    if a == b:
        return 30
    return min(int(mp.floor(-mp.log10(abs(a - b) / scale))), 30)


def rounded(x, digits):
    return mp.nstr(x, max(digits, 1), min_fixed=1, max_fixed=0) if x != 0 else "0"


def compute(task):
    """One formulation of one figure: ("L", formulation, coil) or ("B", formulation, point)."""
    kind, formulation, key = task
    started = time.time()
    if kind == "L":
        _, R1, R2, H = next(c for c in COILS if c[0] == key[0])
        value = (lc_inductance if formulation == "LC" else ld_inductance)(R1, R2, H)
        values = [mp.nstr(value, 34)]
    else:
        name, r, z = key
        _, R1, R2, H = next(c for c in COILS if c[0] == name)
        br, bz = (fa_field if formulation == "FA" else fb_field)(R1, R2, H, r, z)
        values = [mp.nstr(br, 34), mp.nstr(bz, 34)]
    print(f"{kind} {formulation} {key}: {time.time() - started:.0f} s", file=sys.stderr, flush=True)
    return {"kind": kind, "formulation": formulation, "key": list(key), "values": values}


def row(kind, key, first, second):
    """The table row: the elementary formulation's value, rounded to the digits both share."""
    if kind == "L":
        _, R1, R2, H = next(c for c in COILS if c[0] == key[0])
        a, b = mp.mpf(first[0]), mp.mpf(second[0])
        dig = agreed_digits(a, b, abs(b))
        return f"L,{key[0]},{R1},{R2},{H},,,{rounded(a, dig)},{dig},,"
    name, r, z = key
    _, R1, R2, H = next(c for c in COILS if c[0] == name)
    (br_a, bz_a), (br_b, bz_b) = map(mp.mpf, first), map(mp.mpf, second)
    # Both components are counted against the larger one, as the tests judge them,
    # and rounded at the same absolute place.
    scale = max(abs(bz_a), abs(br_a))
    d = min(agreed_digits(br_a, br_b, scale), agreed_digits(bz_a, bz_b, scale))
    place = int(mp.floor(mp.log10(scale))) - d

    def fixed(x):
        if x == 0:
            return "0"
        digits = int(mp.floor(mp.log10(abs(x)))) - place + 1
        return rounded(x, digits) if digits > 0 else "0"
    return f"B,{name},{R1},{R2},{H},{r},{z},{fixed(br_a)},{d},{fixed(bz_a)},{d}"


def table(results):
    by = {(r["kind"], r["formulation"], tuple(r["key"])): r["values"] for r in results}
    lines = [
        "# Exact references, made by tools/exact_references.py (mpmath, 32 digits).",
        "# L rows: L/N^2 in H. B rows: Br and Bz in T for N I = 1000 A-turns.",
        "# value: the elementary formulation (LC, FA); digits: how many significant digits it",
        "# shared with the elliptic one (LD, FB), for B counted against the larger component;",
        "# values are rounded to them.",
        "kind,coil,R1,R2,H,r,z,value,digits,value2,digits2",
    ]
    for coil in COILS:
        key = (coil[0],)
        if ("L", "LC", key) in by and ("L", "LD", key) in by:
            lines.append(row("L", key, by[("L", "LC", key)], by[("L", "LD", key)]))
    for point in POINTS:
        if ("B", "FA", point) in by and ("B", "FB", point) in by:
            lines.append(row("B", point, by[("B", "FA", point)], by[("B", "FB", point)]))
    return "\n".join(lines)


def main():
    """Usage: exact_references.py [jobs [cache [formulation,...]]]; or --table cache.

    Each finished figure is appended to the cache (JSON lines) at once, so a long run
    loses nothing; the table is printed from the cache at the end."""
    if len(sys.argv) > 2 and sys.argv[1] == "--table":
        with open(sys.argv[2]) as f:
            print(table([json.loads(line) for line in f]))
        return
    jobs = int(sys.argv[1]) if len(sys.argv) > 1 else 8
    cache = sys.argv[2] if len(sys.argv) > 2 else "/tmp/exact_references_cache.jsonl"
    # The flat coils take longest: start them first.
    flat = [c for c in COILS if mp.mpf(c[3]) < (mp.mpf(c[2]) - mp.mpf(c[1])) / 4]
    rest = [c for c in COILS if c not in flat]
    tasks = [("L", f, (c[0],)) for c in flat for f in ("LC", "LD")]
    tasks += [("B", f, p) for p in POINTS for f in ("FA", "FB")]
    tasks += [("L", f, (c[0],)) for c in rest for f in ("LC", "LD")]
    if len(sys.argv) > 3:  # only these formulations
        tasks = [t for t in tasks if t[1] in sys.argv[3].split(",")]
    results = []
    with Pool(jobs) as pool, open(cache, "a") as out:
        for result in pool.imap_unordered(compute, tasks):
            out.write(json.dumps(result) + "\n")
            out.flush()
            results.append(result)
    print(table(results))


if __name__ == "__main__":
    main()
