"""Getting onto Calc's main thread.

Dialogs own real windows and run a modal loop, which only Calc's main thread
may do. Work is posted there through com.sun.star.awt.AsyncCallback, whose
callbacks run in the main thread's event loop; the first callback tells us
which thread that is, so that a synchronous call from any other thread can be
refused with a message instead of being run."""

import threading

import unohelper
from com.sun.star.awt import XCallback


class NotMainThread(RuntimeError):
    """A dialog was asked for from a thread other than Calc's main thread."""


class _Callback(unohelper.Base, XCallback):
    def __init__(self, work):
        self._work = work

    def notify(self, _data):
        self._work()


class MainThread:
    """Posts work to Calc's main thread and knows which thread that is."""

    def __init__(self, ctx):
        self._async = ctx.ServiceManager.createInstanceWithContext("com.sun.star.awt.AsyncCallback", ctx)
        self._ident = None
        self.post(self._learn)

    def _learn(self):
        self._ident = threading.get_ident()

    def post(self, work):
        """Runs work() on the main thread, soon, without waiting."""
        def run():
            self._learn()
            work()
        self._async.addCallback(_Callback(run), None)

    def is_main(self):
        """True on the main thread; False elsewhere; None while not yet known."""
        if self._ident is None:
            return None
        return threading.get_ident() == self._ident

    def require(self, what):
        """Raises NotMainThread unless the calling thread is the main thread."""
        if self.is_main() is not True:
            raise NotMainThread(
                f"{what}: refused, dialogs run only on LibreOffice's main thread "
                f"(this call came from thread {threading.current_thread().name}); "
                "use the menu command or XSheetPortAutomation.playDialog")

    def call(self, work, timeout):
        """Runs work() on the main thread and returns its result or raises its
        exception. From the main thread itself it runs at once."""
        if self.is_main():
            return work()
        done = threading.Event()
        outcome = {}

        def run():
            try:
                outcome["value"] = work()
            except BaseException as error:  # handed back to the waiting caller
                outcome["error"] = error
            finally:
                done.set()
        self.post(run)
        if not done.wait(timeout):
            raise TimeoutError(f"the main thread did not run the request within {timeout} s")
        if "error" in outcome:
            raise outcome["error"]
        return outcome.get("value")


_instance = None
_lock = threading.Lock()


def main_thread(ctx):
    """The process's one MainThread."""
    global _instance
    with _lock:
        if _instance is None:
            _instance = MainThread(ctx)
        return _instance
