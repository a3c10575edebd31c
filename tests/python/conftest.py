"""Shared fixtures: the module under test and the built varn-batch beside it."""
import csv
import io
import os
import pathlib
import subprocess

import pytest

SOURCE_DIR = pathlib.Path(os.environ.get("VARN_SOURCE_DIR", pathlib.Path(__file__).parents[2]))


def _build_dir():
    return pathlib.Path(os.environ.get("VARN_BUILD_DIR", SOURCE_DIR / "build"))


@pytest.fixture(scope="session")
def varn_batch():
    """The path of the built varn-batch. Under CTest (VARN_BUILD_DIR set) a
    missing one is a failure; run by hand without a build, the comparisons
    are skipped."""
    path = _build_dir() / "varn-batch"
    if not path.exists():
        if "VARN_BUILD_DIR" in os.environ:
            pytest.fail(f"{path} is missing: build it first (make)")
        pytest.skip(f"{path} is missing: build the project to compare with varn-batch")
    return path


class BatchRun:
    def __init__(self, completed):
        self.exit_code = completed.returncode
        self.stderr = completed.stderr
        self.rows = list(csv.DictReader(io.StringIO(completed.stdout)))


@pytest.fixture(scope="session")
def run_batch(varn_batch):
    """run_batch(args, stdin="") runs varn-batch and parses its CSV output."""
    def run(args, stdin=""):
        completed = subprocess.run([str(varn_batch), *args], input=stdin, capture_output=True,
                                   text=True, timeout=120)
        return BatchRun(completed)
    return run
