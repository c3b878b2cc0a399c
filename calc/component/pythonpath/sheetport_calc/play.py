"""Dialog play scripts: a JSON list of user actions run by the sheetport
package's headless play, so that tests, macros and the demo drive the
dialogs inside Calc exactly as a person would.

Each step is [verb, args...] with the verbs of sheetport.Dialog ("type",
"click", "select", "dblclick", "choose", "key", "focus", "next", "back",
"finish", "cancel", "answer", "pick", "pick_date"), plus
["expect_dialog", [steps...]] for a window the next step opens, and reads
["text"|"items"|"selection"|"enabled"|"visible"|"checked", ctl] and
["caption"] / ["id"], whose answers are collected in order."""

import datetime
import json

ACTIONS = {"type", "click", "select", "dblclick", "choose", "key", "focus", "next", "back",
           "finish", "cancel", "answer", "pick", "scroll"}
READS = {"text", "items", "selection", "enabled", "visible", "checked"}


class ScriptError(ValueError):
    """A play script that is not a list of known steps."""


def parse(text):
    try:
        steps = json.loads(text) if text else []
    except json.JSONDecodeError as error:
        raise ScriptError(f"play script is not JSON: {error}") from None
    check(steps)
    return steps


def check(steps):
    if not isinstance(steps, list):
        raise ScriptError("a play script is a list of steps")
    for number, step in enumerate(steps, 1):
        if not isinstance(step, list) or not step or not isinstance(step[0], str):
            raise ScriptError(f"step {number}: expected [verb, args...], found {step!r}")
        verb = step[0]
        if verb == "expect_dialog":
            if len(step) != 2:
                raise ScriptError(f"step {number}: expect_dialog takes one list of steps")
            check(step[1])
        elif verb not in ACTIONS | READS | {"caption", "id", "pick_date", "message"}:
            raise ScriptError(f"step {number}: unknown verb {verb!r}")


def handler(steps, transcript):
    """A sheetport play handler running steps; reads go into transcript."""
    def run(dialog):
        transcript.append({"dialog": dialog.id, "caption": dialog.caption})
        for step in steps:
            verb, args = step[0], step[1:]
            if verb == "expect_dialog":
                dialog.expect_dialog(handler(args[0], transcript))
            elif verb in ("caption", "id", "message"):
                transcript.append({verb: getattr(dialog, verb)})
            elif verb in READS:
                transcript.append({verb: getattr(dialog, verb)(*args)})
            elif verb == "pick_date":
                dialog.pick_date(datetime.date.fromisoformat(args[0]) if args and args[0] else None)
            elif verb == "key":
                options = args[1] if len(args) > 1 and isinstance(args[1], dict) else {}
                dialog.key(args[0], **options)
            elif verb == "select" and len(args) > 2 and isinstance(args[2], dict):
                dialog.select(args[0], args[1], **args[2])
            else:
                getattr(dialog, verb)(*args)
    return run
