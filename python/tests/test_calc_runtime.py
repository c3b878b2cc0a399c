"""The extension's program in a shared, read-only install: the extension
manager unpacks the .oxt without execute bits into a folder the user cannot
write, so the extension runs a copy of its sheetport program from the user's
cache folder. Made here as unopkg --shared leaves it: the built .oxt unpacked
by root, used by another user (nobody)."""

import os
import pathlib
import shutil
import subprocess
import tempfile
import zipfile

import pytest

from calc_office import oxt_path, skip_unless_extension_built
from sheetport import quotes

pytestmark = [skip_unless_extension_built(),
              pytest.mark.skipif(os.geteuid() != 0, reason="needs root to make files another user cannot change")]

NOBODY = 65534
ASK_FOR_PROGRAM = ("import sys; sys.path.insert(0, sys.argv[1]);"
                   "from sheetport_calc import runtime; print(runtime.runnable_program())")


def as_nobody(*command, env=None):
    return subprocess.run(["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", *command],
                          capture_output=True, text=True, timeout=60, env=env, check=True).stdout.strip()


@pytest.fixture()
def place():
    """A folder another user may enter (pytest's own are root's alone)."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="sheetport-shared-"))
    folder.chmod(0o755)
    yield folder
    shutil.rmtree(folder, ignore_errors=True)


@pytest.fixture()
def shared_install(place):
    """(the unpacked extension, the environment of a user with their own cache folder)"""
    extension = place / "share" / "SheetPort.oxt"
    with zipfile.ZipFile(oxt_path()) as oxt:
        oxt.extractall(extension)  # as unopkg does: no execute bits
    for folder, _, _ in os.walk(extension):
        pathlib.Path(folder).chmod(0o555)
    home = place / "home"
    home.mkdir()
    os.chown(home, NOBODY, NOBODY)
    env = {"PATH": os.environ["PATH"], "HOME": str(home), "XDG_CACHE_HOME": str(home / ".cache")}
    return extension, env


def runnable_program(extension, env) -> pathlib.Path:
    return pathlib.Path(as_nobody("/usr/bin/python3", "-c", ASK_FOR_PROGRAM,
                                  str(extension / "component" / "pythonpath"), env=env))


def test_a_read_only_install_runs_one_copy_kept_up_to_date(shared_install):
    extension, env = shared_install
    bundled = extension / "bin" / "sheetport"
    assert not os.access(bundled, os.X_OK)

    copy = runnable_program(extension, env)
    assert copy.is_relative_to(pathlib.Path(env["XDG_CACHE_HOME"]) / "sheetport" / "runtime")
    assert copy.read_bytes() == bundled.read_bytes() and os.access(copy, os.X_OK)
    made = copy.stat()

    assert runnable_program(extension, env) == copy
    assert (copy.stat().st_ino, copy.stat().st_mtime_ns) == (made.st_ino, made.st_mtime_ns), "copied again"

    # An update of the extension changes its program, the size staying the same.
    extension.joinpath("bin").chmod(0o755)
    changed = bytearray(bundled.read_bytes())
    changed[-1] ^= 0xFF
    bundled.write_bytes(bytes(changed))
    extension.joinpath("bin").chmod(0o555)
    assert runnable_program(extension, env) == copy
    assert copy.read_bytes() == bytes(changed)


def test_the_quote_server_starts_through_the_copy(shared_install, place):
    extension, env = shared_install
    tmp_path = place
    copy = runnable_program(extension, env)
    sockets = tmp_path / "ipc"
    sockets.mkdir()
    os.chown(sockets, NOBODY, NOBODY)
    endpoint = f"ipc://{sockets}/q"
    pid = int(as_nobody(str(copy), "serve", "--detach", "--idle-exit", "30", "--endpoint", endpoint,
                        "--data", str(extension / "data"), env=env))
    try:
        assert quotes.ping(endpoint, 5.0) == pid
        assert pathlib.Path(f"/proc/{pid}/exe").resolve() == copy.resolve()
    finally:
        quotes.stop_server(endpoint, 2.0)
