"""varn.field_map gives, bit for bit, the points of varn-batch map: both run
the batch tool's field point for the design's current."""
import numpy as np
import pytest

import varn
from texts import batch_texts

WIDE_FLAT = {"R1": 0.005, "R2": 0.05, "H": 0.01, "D": 0.0005}
# The cell of radius 0 lies at the height of the point (0, 0).
CELL_AT_AXIS = {"R1": -0.0078125, "R2": 0.0703125, "H": 0.1}


def design_options(design):
    return [text for name, value in design.items() for text in (f"--{name}", repr(value))]


def module_points(field_map):
    """The map's points in varn-batch map's order (z outermost) as its texts."""
    x, z = np.meshgrid(field_map.x, field_map.z)
    columns = [batch_texts(x).ravel(), batch_texts(z).ravel(), batch_texts(field_map.Bxd).ravel(),
               batch_texts(field_map.Bzd).ravel(), batch_texts(field_map.B).ravel(),
               field_map.status.ravel()]
    return [dict(zip(["x", "z", "Bxd", "Bzd", "|B|", "status"], map(str, point)))
            for point in zip(*columns)]


def test_the_default_map_matches_batch(run_batch):
    batch = run_batch(["map"])
    field_map = varn.field_map()
    assert batch.exit_code == 0 and field_map.design_status == "ok"
    assert field_map.B.shape == (71, 81)
    assert module_points(field_map) == batch.rows


@pytest.mark.parametrize("design, grid", [
    (WIDE_FLAT, ["--x", "-0.06:0.07:27", "--z", "-0.02:0.03:11"]),
    (CELL_AT_AXIS, ["--x", "-0.01:0.01:3", "--z", "-0.01:0.01:3"]),
])
def test_a_map_on_the_batch_grid_matches_batch(run_batch, design, grid):
    batch = run_batch(["map", *design_options(design), *grid])
    # The batch's stored coordinates, read back without loss from its texts.
    x = np.unique(np.array([float(row["x"]) for row in batch.rows], dtype=np.float32))
    z = np.unique(np.array([float(row["z"]) for row in batch.rows], dtype=np.float32))
    field_map = varn.field_map(design, x, z)
    assert module_points(field_map) == batch.rows
    faults = [row["status"] for row in batch.rows if row["status"] != "ok"]
    assert batch.exit_code == (1 if faults else 0)
    if design is CELL_AT_AXIS:
        assert faults == ["error 207 in Bxd"] and field_map.status[1, 1] == "error 207 in Bxd"
        assert np.isnan(field_map.B[1, 1]) and field_map.error[1, 1] == 207


def test_a_design_that_faults_makes_no_map_and_does_not_raise(run_batch):
    design = {"R1": 0, "R2": 0.03, "H": 0.005, "D": 0.0005}
    batch = run_batch(["map", *design_options(design)])
    assert batch.exit_code == 1 and "error 207 in L" in batch.stderr
    field_map = varn.field_map(design, [0.0, 0.01], [0.0])
    assert field_map.design_status == "error 207 in L"
    assert np.isnan(field_map.B).all() and np.isnan(field_map.Id)
    assert (field_map.status == "error 207 in L").all() and not field_map.ok.any()


def test_the_map_does_not_depend_on_the_thread_count():
    x, z = np.linspace(-0.06, 0.06, 31), np.linspace(-0.02, 0.02, 17)
    one = varn.field_map(WIDE_FLAT, x, z, threads=1)
    every = varn.field_map(WIDE_FLAT, x, z)
    for name in ("Bxd", "Bzd", "B"):
        assert np.array_equal(getattr(one, name).view(np.uint32), getattr(every, name).view(np.uint32))


def test_the_design_and_the_coordinates_are_stored_values():
    field_map = varn.field_map({"R1": 0.01, "Freq": 50, "x": 5.0}, [0.001], np.float32([0.002]))
    assert field_map.design["R1"] == np.float32(0.01) and field_map.design["H"] == np.float32(0.03)
    assert field_map.design["Freq"] == 50 and "x" not in field_map.design
    assert field_map.x.dtype == np.float32 and field_map.x[0] == np.float32(0.001)
    assert field_map.B.shape == (1, 1) and field_map.status[0, 0] == "ok"
    reference = varn.legacy(0.01, 0.02, 0.03, 0.001, 0.6, Freq=50, x=0.001, z=0.002)
    assert field_map.Bzd[0, 0].view(np.uint32) == reference.Bzd.view(np.uint32)


@pytest.mark.parametrize("arguments, error, words", [
    (dict(design=[0.01, 0.02]), TypeError, "design must be a dict"),
    (dict(design={"R3": 0.01}), ValueError, 'no input "R3"'),
    (dict(design={"D": 0.01}), ValueError, "breaks the rule D < R2 - R1"),
    (dict(design={"H": 1e39}), ValueError, "error 205 in H"),
    (dict(design={"H": [0.01, 0.02]}), ValueError, "one number"),
    (dict(design={"H": "0.01"}), TypeError, 'design["H"]'),
    (dict(x=np.zeros((2, 2))), ValueError, "x must be a 1-D array"),
    (dict(z=[0.0, np.inf]), ValueError, "z[1] cannot be stored: error 205"),
    (dict(x=np.zeros(1001), z=np.zeros(1000)), ValueError, "1000000 points"),
])
def test_bad_arguments_raise_with_a_clear_message(arguments, error, words):
    with pytest.raises(error) as raised:
        varn.field_map(**arguments)
    assert words in str(raised.value)
