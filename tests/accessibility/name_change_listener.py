#!/usr/bin/env python3
"""Runs a program on a real AT-SPI bus and checks that the end date it shows reaches assistive
technology as a name-change event, then ends the program: listener.py PROGRAM [ARGS...]"""

import re
import subprocess
import sys

import pyatspi
from gi.repository import GLib

DATE = re.compile(r"^\d{4}-\d{2}-\d{2}$")
names = []
announced = []


def on_name_change(event):
    name = event.source.name
    names.append(name)
    if DATE.match(name) and event.source.description == "Anticipated scrutiny end date":
        print(f"announced: end date {name}")
        announced.append(name)
        pyatspi.Registry.stop()


def give_up():
    print(f"no end date announced; names seen: {names}", file=sys.stderr)
    pyatspi.Registry.stop()
    return False


pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
program = subprocess.Popen(sys.argv[1:])
GLib.timeout_add_seconds(30, give_up)
pyatspi.Registry.start()
program.terminate()
program.wait()
sys.exit(0 if announced else 1)
