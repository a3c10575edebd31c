"""`pip install .` from a copy of the sources into a fresh virtual
environment made with --system-site-packages (so that it sees Debian's
NumPy), then the module imports in a new process, outside the sources."""
import os
import pathlib
import shutil
import subprocess
import sys

import pytest

from conftest import SOURCE_DIR

# What a clean clone does not hold: build trees, the repository, caches.
NOT_IN_A_CLONE = shutil.ignore_patterns("build", "build-*", ".git", "__pycache__",
                                        ".pytest_cache", "*.egg-info", "LPT1")


def run(command, **options):
    completed = subprocess.run(command, capture_output=True, text=True, **options)
    assert completed.returncode == 0, (
        f"{' '.join(map(str, command))} failed ({completed.returncode}):\n"
        f"{completed.stdout[-3000:]}\n{completed.stderr[-3000:]}")
    return completed.stdout


@pytest.mark.install
def test_the_module_imports_in_a_fresh_process_after_pip_install(tmp_path):
    for needed in ("venv", "ensurepip"):
        if subprocess.run([sys.executable, "-c", f"import {needed}"],
                          capture_output=True).returncode != 0:
            pytest.skip(f"{sys.executable} has no {needed} (install python3-venv)")
    if subprocess.run([sys.executable, "-m", "pip", "--version"], capture_output=True).returncode:
        pytest.skip(f"{sys.executable} has no pip (install python3-pip)")

    sources = tmp_path / "varn"
    shutil.copytree(SOURCE_DIR, sources, ignore=NOT_IN_A_CLONE, symlinks=True)
    venv = tmp_path / "venv"
    run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], timeout=120)
    python = venv / "bin" / "python3"
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("PYTHONPATH", "VARN_BUILD_DIR", "VARN_SOURCE_DIR")}
    environment.setdefault("CMAKE_BUILD_PARALLEL_LEVEL", str(min(8, os.cpu_count() or 1)))
    # --no-index: no package index is reachable, and none is needed.
    run([str(python), "-m", "pip", "install", "--no-build-isolation", "--no-index", "."],
        cwd=sources, env=environment, timeout=280)

    out = run([str(python), "-c",
               "import importlib.metadata, varn; "
               "r = varn.legacy(0.01, 0.02, 0.03, 0.001, 0.6, Freq=50); "
               "print(varn.__file__); print(varn.format_real(r.L, 23, -1)); print(r.status); "
               "print(importlib.metadata.version('varn'), varn.__version__)"],
              cwd=tmp_path, env=environment, timeout=60)
    module_file, inductance, status, versions = out.splitlines()
    assert pathlib.Path(module_file).is_relative_to(venv)
    assert (inductance, status) == (" 8.03295522928238E-0004", "ok")
    # The package's version is the module's, both project()'s.
    package_version, module_version = versions.split()
    assert package_version == module_version
