#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a running program's accessible tree through AT-SPI, as a screen
reader does.

    accessible_tree.py PID table     one object a line, tab-separated:
                                     role, name, description, enabled,
                                     checked, number of actions, text
    accessible_tree.py PID summary   counts of actionable objects, unnamed
                                     ones and names shared within a role,
                                     then each offender; exit status 1 when
                                     there is any offender
    accessible_tree.py PID events SECONDS
                                     the text-changed events of the next
                                     SECONDS, one a line: role, name, text now

An actionable object is one that offers at least one action (press, toggle,
set focus, ...). Objects that are not showing are still counted: a screen
reader can reach them through the tree.
"""
import sys
import time

import pyatspi


def find_application(pid, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    sys.exit(f"no accessible application with process id {pid}")


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def action_count(node):
    try:
        return node.queryAction().nActions
    except NotImplementedError:
        return 0


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def row(node):
    states = node.getState()
    text = text_of(node)
    return {
        "role": node.getRoleName(),
        "name": node.name or "",
        "description": node.description or "",
        "enabled": states.contains(pyatspi.STATE_ENABLED) and states.contains(pyatspi.STATE_SENSITIVE),
        "checked": states.contains(pyatspi.STATE_CHECKED),
        "actions": action_count(node),
        "text": text,
    }


def flat(value):
    return str(value).replace("\t", " ").replace("\n", "\\n")


def table(app):
    for node in walk(app):
        r = row(node)
        print("\t".join(flat(r[k]) if r[k] is not None else "" for k in
                        ("role", "name", "description", "enabled", "checked", "actions", "text")))


def summary(app):
    actionable = [row(n) for n in walk(app)]
    actionable = [r for r in actionable if r["actions"] > 0]
    unnamed = [r for r in actionable if not r["name"].strip()]
    seen = {}
    for r in actionable:
        if r["name"].strip():
            seen.setdefault((r["role"], r["name"]), []).append(r)
    shared = {k: v for k, v in seen.items() if len(v) > 1}
    print(f"actionable {len(actionable)}")
    print(f"unnamed {len(unnamed)}")
    print(f"duplicate_names {len(shared)}")
    for r in unnamed:
        print(f"  unnamed: {r['role']} (text {r['text']!r})")
    for (role, name), rows in shared.items():
        print(f"  shared: {role} {name!r} x{len(rows)}")
    return 1 if unnamed or shared else 0


def events(pid, seconds):
    def on_event(event):
        source = event.source
        try:
            if source.getApplication().get_process_id() != pid:
                return
            print(f"{source.getRoleName()}\t{source.name}\t{flat(text_of(source))}", flush=True)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(on_event, "object:text-changed")
    from gi.repository import GLib
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("listening", flush=True)
    pyatspi.Registry.start()


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    pid = int(sys.argv[1])
    app = find_application(pid)
    mode = sys.argv[2]
    if mode == "table":
        table(app)
    elif mode == "summary":
        sys.exit(summary(app))
    elif mode == "events":
        events(pid, float(sys.argv[3]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
