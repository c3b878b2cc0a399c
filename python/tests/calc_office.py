"""A headless LibreOffice Calc with the SheetPort extension, for tests, the
demo and the benchmarks.

Office(...) makes a temporary profile, installs the built SheetPort.oxt into
it with unopkg, starts soffice on a private pipe and connects over UNO from
Debian's python3 (python3-uno). Every step has a timeout; a soffice that
dies or never answers fails with its output instead of hanging."""

from __future__ import annotations

import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import time
import uuid

import pytest

SOFFICE = "/usr/lib/libreoffice/program/soffice"
UNOPKG = "/usr/lib/libreoffice/program/unopkg"
START_TIMEOUT = 60.0     # seconds for soffice to answer on its pipe
INSTALL_TIMEOUT = 90.0  # seconds for unopkg add


class OfficeError(RuntimeError):
    """soffice or the extension could not be made to work; the text says why."""


def build_dir() -> pathlib.Path:
    here = os.environ.get("SHEETPORT_BUILD_DIR")
    if not here:
        raise OfficeError("SHEETPORT_BUILD_DIR is not set (run through ctest or scripts/test.sh)")
    return pathlib.Path(here)


def sanitizer_build() -> bool:
    cache = build_dir() / "CMakeCache.txt"
    return cache.exists() and "SHEETPORT_SANITIZE:BOOL=ON" in cache.read_text(errors="replace")


def skip_unless_extension_built():
    """A mark that skips a Calc test module's tests in sanitizer builds,
    which make no .oxt (soffice cannot load instrumented libraries);
    anywhere else a missing .oxt is a failure."""
    return pytest.mark.skipif(sanitizer_build(), reason="the Calc extension is not built in sanitizer builds")


def oxt_path() -> pathlib.Path:
    # SHEETPORT_OXT: another build of the extension, for comparing benchmarks
    path = pathlib.Path(os.environ.get("SHEETPORT_OXT") or build_dir() / "calc" / "SheetPort.oxt")
    if not path.exists():
        raise OfficeError(f"{path} is missing: build the sheetport-oxt target (needs libreoffice-dev)")
    return path


def _import_uno():
    # This process must know the extension's interface types to talk to its
    # components: the type library of the build joins the office's own.
    types = build_dir() / "calc" / "oxt" / "types" / "SheetPort.rdb"
    office_types = " ".join(p.as_uri() for p in sorted(pathlib.Path("/usr/lib/libreoffice/program/types").glob("*.rdb")))
    os.environ.setdefault("URE_MORE_TYPES", f"{office_types} {types.as_uri()}")
    try:
        import uno  # noqa: F401  (Debian's python3-uno)
    except ImportError as error:
        raise OfficeError(f"python3-uno is missing ({error}); run scripts/install-deps.sh") from None
    return uno


def file_url(path) -> str:
    return pathlib.Path(path).resolve().as_uri()


def _sample_data(target: pathlib.Path) -> pathlib.Path:
    source = build_dir() / "lib" / "USER" / "Data"
    target.mkdir(parents=True, exist_ok=True)
    for name in ("symbols.db", "bars.db"):
        if (source / name).exists():
            shutil.copyfile(source / name, target / name)
    return target


class Office:
    """One soffice process with the extension installed in its own profile."""

    def __init__(self, *, headless: bool = True, env: dict | None = None, install: bool = True):
        self.uno = _import_uno()
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="sheetport-calc-"))
        self.profile = self.root / "profile"
        self.data = _sample_data(self.root / "Data")
        self.endpoint = f"ipc://{self.root}/quotes"
        self.pipe = f"sheetport_{uuid.uuid4().hex[:12]}"
        self.env = dict(os.environ)
        self.env.update({"SHEETPORT_QUOTES": self.endpoint, "HOME": str(self.root),
                         "XDG_DATA_HOME": str(self.root / "share"), "SAL_USE_VCLPLUGIN": self.env.get("SAL_USE_VCLPLUGIN", "svp" if headless else "gen")})
        self.env.pop("SHEETPORT_C_LIBRARY", None)
        self.env.pop("URE_MORE_TYPES", None)
        self.env.pop("PYTHONPATH", None)  # soffice's Python uses the extension's own copy
        if env:
            self.env.update(env)
        self.headless = headless
        self.installed = install
        self.process = None
        self.log = self.root / "soffice.log"
        try:
            if install:
                self.install(oxt_path())
            self._start()
        except BaseException:
            self.close()
            raise

    # Set-up.
    def _profile_arg(self) -> str:
        return f"-env:UserInstallation={file_url(self.profile)}"

    def unopkg(self, *args: str, timeout: float = INSTALL_TIMEOUT) -> str:
        """Runs unopkg on the test profile. unopkg refuses per-user work as
        root, so as root it runs as nobody on a profile nobody may write."""
        command = [UNOPKG, *args, self._profile_arg()]
        if os.geteuid() == 0:
            for folder in (self.root, self.profile):
                folder.mkdir(parents=True, exist_ok=True)
                os.chmod(folder, 0o777)
            subprocess.run(["chown", "-R", "65534:65534", str(self.profile)], check=True, timeout=60)
            command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", *command]
        try:
            done = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise OfficeError(f"unopkg {' '.join(args)} did not finish within {timeout} s") from None
        if done.returncode != 0:
            raise OfficeError(f"unopkg {' '.join(args)} failed ({done.returncode}): {done.stdout}{done.stderr}")
        return done.stdout

    def install(self, oxt, replace: bool = False) -> None:
        copy = self.root / pathlib.Path(oxt).name  # readable whoever unopkg runs as
        shutil.copyfile(oxt, copy)
        os.chmod(copy, 0o644)
        self.unopkg("add", "--suppress-license", *(["--force"] if replace else []), str(copy))

    def _start(self) -> None:
        args = [SOFFICE, "--norestore", "--nologo", "--nodefault", "--nolockcheck",
                self._profile_arg(), f"--accept=pipe,name={self.pipe};urp;StarOffice.ComponentContext"]
        if self.headless:
            args.insert(1, "--headless")
        self._log_file = open(self.log, "wb")
        self.process = subprocess.Popen(args, env=self.env, stdout=self._log_file, stderr=subprocess.STDOUT)
        self.ctx = self._connect()
        self.smgr = self.ctx.ServiceManager
        self.desktop = self.smgr.createInstanceWithContext("com.sun.star.frame.Desktop", self.ctx)
        self.automation = self.smgr.createInstanceWithContext("org.sheetport.calc.Automation", self.ctx)
        if self.automation is None and self.installed:
            raise OfficeError("the SheetPort extension is not installed: no org.sheetport.calc.Automation service\n"
                              + self.output())

    def _connect(self):
        local = self.uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        url = f"uno:pipe,name={self.pipe};urp;StarOffice.ComponentContext"
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            if self.process.poll() is not None:
                raise OfficeError(f"soffice exited with {self.process.returncode} before answering:\n{self.output()}")
            try:
                return resolver.resolve(url)
            except Exception:
                if time.monotonic() > deadline:
                    raise OfficeError(f"soffice did not answer on its pipe within {START_TIMEOUT} s:\n{self.output()}")
                time.sleep(0.1)  # polling a process that has not yet opened its pipe

    def output(self) -> str:
        try:
            return self.log.read_text(errors="replace")[-4000:]
        except OSError:
            return ""

    # Options and documents.
    def set_options(self, data: str | None = None, language: str = "", endpoint: str | None = None) -> None:
        provider = self.smgr.createInstanceWithContext("com.sun.star.configuration.ConfigurationProvider", self.ctx)
        arg = self.uno.createUnoStruct("com.sun.star.beans.PropertyValue")
        arg.Name, arg.Value = "nodepath", "/org.sheetport.calc.SheetPortOptions/Options"
        node = provider.createInstanceWithArguments("com.sun.star.configuration.ConfigurationUpdateAccess", (arg,))
        node.setPropertyValue("DataFolder", str(self.data) if data is None else data)
        node.setPropertyValue("Language", language)
        node.setPropertyValue("QuoteEndpoint", self.endpoint if endpoint is None else endpoint)
        node.commitChanges()

    def new_sheet(self):
        hidden = self.uno.createUnoStruct("com.sun.star.beans.PropertyValue")
        hidden.Name, hidden.Value = "Hidden", self.headless
        return self.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, (hidden,))

    def open(self, path):
        hidden = self.uno.createUnoStruct("com.sun.star.beans.PropertyValue")
        hidden.Name, hidden.Value = "Hidden", self.headless
        return self.desktop.loadComponentFromURL(file_url(path), "_blank", 0, (hidden,))

    def save(self, document, path, filter_name: str) -> None:
        prop = self.uno.createUnoStruct("com.sun.star.beans.PropertyValue")
        prop.Name, prop.Value = "FilterName", filter_name
        document.storeToURL(file_url(path), (prop,))

    def play(self, document, dialog: str, steps) -> dict:
        answer = json.loads(self.automation.playDialog(document, dialog, json.dumps(steps, ensure_ascii=False)))
        if answer.get("result") == "error":
            raise OfficeError(f"{dialog} dialog failed: {answer.get('error')}")
        return answer

    def status(self) -> dict:
        return json.loads(self.automation.status())

    # Tear-down.
    def stop(self) -> None:
        """Ends soffice and keeps the profile (for unopkg on it)."""
        if self.process is not None and self.process.poll() is None:
            try:
                self.desktop.terminate()
            except Exception:
                pass
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=10)

    def close(self) -> None:
        self.stop()
        if getattr(self, "_log_file", None):
            self._log_file.close()
        self._stop_quote_server()
        shutil.rmtree(self.root, ignore_errors=True)

    def _stop_quote_server(self) -> None:
        lock = pathlib.Path(f"{self.root}/quotes.lock")
        if not lock.exists():
            return
        try:
            subprocess.run([str(build_dir() / "bin" / "sheetport"), "serve", "--help"], capture_output=True, timeout=5)
            from sheetport.quotes import stop_server
            stop_server(self.endpoint, timeout=2.0)
        except Exception:
            pass

    def __enter__(self) -> "Office":
        return self

    def __exit__(self, *exc) -> None:
        self.close()


def wait_for(condition, timeout: float, what: str, poll: float = 0.02):
    """Waits for condition() to be truthy and returns it; fails naming what."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(poll)


# The fixtures of the Calc test modules: one soffice for a module, with the
# extension's options at their test values, and a new sheet for each test.
@pytest.fixture(scope="module")
def office():
    with Office() as running:
        running.set_options()
        yield running


@pytest.fixture
def sheet_doc(office):  # noqa: F811 (the fixture above)
    document = office.new_sheet()
    yield document
    document.close(True)
