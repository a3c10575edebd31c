"""varn.legacy gives, bit for bit, the texts and statuses varn-batch writes
for the same inputs: both run the batch tool's design row."""
import math
import subprocess

import numpy as np
import pytest

import varn
from texts import batch_texts

INPUTS = ["R1", "R2", "H", "D", "LAMBDA", "Freq", "Ed", "x", "z"]
QUANTITIES = ["N", "R", "L", "ZL", "Id", "P", "B0d", "Bxd", "Bzd"]
DEFAULTS = {"R1": "0.01", "R2": "0.02", "H": "0.03", "D": "0.001", "LAMBDA": "0.6",
            "Freq": "0", "Ed": "1", "x": "0", "z": "0"}

# (what the case shows, the cells that differ from the defaults, the status
# both must give)
CASES = [
    ("the defaults", {}, "ok"),
    ("long, 50 Hz", {"Freq": "50"}, "ok"),
    ("wide flat", {"R1": "0.005", "R2": "0.05", "H": "0.01", "D": "0.0005", "Freq": "50"}, "ok"),
    ("flat", {"R2": "0.03", "H": "0.002"}, "ok"),
    ("flat at half a mean diameter", {"R2": "0.03", "H": "0.01"}, "ok"),
    ("short", {"R2": "0.03", "H": "0.02"}, "ok"),
    ("long, tall", {"R2": "0.03", "H": "0.05", "Freq": "400", "Ed": "24"}, "ok"),
    ("a point off the axis", {"x": "0.015", "z": "0.01"}, "ok"),
    ("a point far out", {"x": "0.05", "z": "-0.04", "Freq": "60", "Ed": "230"}, "ok"),
    ("a negative inner radius", {"R1": "-0.01"}, "ok"),
    ("a denormal and a minus zero", {"x": "1e-45", "z": "-0"}, "ok"),
    ("the wide flat formula at the axis", {"R1": "0", "R2": "0.03", "H": "0.005",
                                           "D": "0.0005"}, "error 207 in L"),
    ("no wire", {"D": "0"}, "error 200 in N"),
    ("no height", {"H": "0"}, "error 200 in L"),
    ("a negative height", {"H": "-0.03"}, "error 207 in L"),
    ("radii on both sides of the axis", {"R1": "-0.02"}, "error 200 in L"),
    ("too many turns", {"D": "1e-30"}, "error 205 in N"),
    ("too much resistance", {"D": "1e-20"}, "error 205 in R"),
    ("too high a frequency", {"Freq": "3e38"}, "error 205 in Omega"),
    ("too much current", {"Ed": "3e38"}, "error 205 in Id"),
    ("too much power", {"Ed": "1e38"}, "error 205 in P"),
    ("a cell of radius 0 at the point", {"R1": "-0.0078125", "R2": "0.0703125", "H": "0.1"},
     "error 207 in Bxd"),
    ("equal radii", {"R2": "0.01"}, "rule R2 > R1"),
    ("the wire as wide as the winding", {"D": "0.01"}, "rule D < R2 - R1"),
    ("a full cross-section", {"LAMBDA": "1"}, "rule 0 < LAMBDA < 1"),
    ("no fill", {"LAMBDA": "0"}, "rule 0 < LAMBDA < 1"),
    ("an outer radius beyond 32 bits", {"R2": "1e39"}, "error 205 in R2"),
    ("two inputs beyond 32 bits: the first decides", {"H": "-1e39", "R1": "4e38"},
     "error 205 in R1"),
    ("not a number (NaN for the module)", {"D": "abc"}, "error 106 in D"),
    ("the largest float", {"R2": "3.4028234e38"}, "error 205 in N"),
]


def module_value(text):
    """The number the module is handed for a cell: NaN for one that is no
    number, as both then give error 106."""
    try:
        return float(text)
    except ValueError:
        return math.nan


def module_rows(result):
    texts = {name: batch_texts(getattr(result, name)) for name in INPUTS + QUANTITIES}
    rows = []
    for i in range(result.status.size):
        row = {name: str(texts[name][i]) for name in texts}
        row["regime"] = str(result.regime[i])
        row["status"] = str(result.status[i])
        rows.append(row)
    return rows


def compare_with_batch(run_batch, columns):
    """Runs the same inputs through varn-batch (as CSV texts) and varn.legacy
    (as numbers); returns both lists of rows."""
    lines = [",".join(INPUTS)] + [",".join(row) for row in zip(*(columns[n] for n in INPUTS))]
    batch = run_batch(["-"], stdin="\n".join(lines) + "\n")
    values = {name: np.array([module_value(t) for t in columns[name]]) for name in INPUTS}
    result = varn.legacy(**values)
    return batch, module_rows(result)


def test_cases_across_regimes_faults_and_rules_match_batch(run_batch):
    columns = {name: [{**DEFAULTS, **cells}[name] for _, cells, _ in CASES] for name in INPUTS}
    batch, module = compare_with_batch(run_batch, columns)
    assert batch.exit_code == 1
    assert len(batch.rows) == len(CASES)
    for (what, _, status), batch_row, module_row in zip(CASES, batch.rows, module):
        assert module_row == batch_row, what
        assert module_row["status"] == status, what


def test_a_sweep_of_all_four_regimes_matches_batch(run_batch):
    # The sweep of the batch tool's own measurements, cut to 3000 designs.
    i = np.arange(3000)
    columns = {
        "R1": [f"{v:.4f}" for v in 0.005 + 0.001 * (i % 10)],
        "R2": [f"{v:.4f}" for v in 0.02 + 0.002 * ((i // 10) % 10)],
        "H": [f"{v:.4f}" for v in 0.005 + 0.003 * ((i // 100) % 20)],
        "D": ["0.0005"] * len(i),
        "LAMBDA": ["0.6"] * len(i),
        "Freq": [str(v) for v in 50 * (i % 3)],
        "Ed": [str(v) for v in 1 + i % 5],
        "x": [f"{v:.4f}" for v in 0.001 * (i % 7)],
        "z": [f"{v:.4f}" for v in 0.002 * (i % 11)],
    }
    batch, module = compare_with_batch(run_batch, columns)
    assert batch.exit_code == 0
    assert module == batch.rows
    assert {row["regime"] for row in module} == {"long", "short", "flat", "wide-flat"}


@pytest.mark.parametrize("threads", [1, 2, 5, None])
def test_results_do_not_depend_on_the_thread_count(threads):
    i = np.arange(600)
    args = dict(R1=0.005 + 0.001 * (i % 10), R2=0.02 + 0.002 * ((i // 10) % 10),
                H=0.005 + 0.003 * ((i // 100) % 20), D=np.where(i % 50 == 0, 0.0, 0.0005),
                LAMBDA=0.6, Freq=50 * (i % 3), Ed=1 + i % 5, x=0.001 * (i % 7), z=0.002 * (i % 11))
    one = varn.legacy(**args, threads=1).to_dict()
    other = varn.legacy(**args, threads=threads).to_dict()
    for name, values in one.items():
        if values.dtype.kind == "f":
            assert np.array_equal(values.view(np.uint32), other[name].view(np.uint32)), name
        else:
            assert np.array_equal(values, other[name]), name


def test_the_module_has_the_programs_version(varn_batch):
    completed = subprocess.run([str(varn_batch), "--version"], capture_output=True, text=True,
                               check=True)
    assert completed.stdout == f"varn-batch {varn.__version__}\n"
