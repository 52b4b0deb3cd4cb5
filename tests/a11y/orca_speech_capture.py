#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""Orca, the screen reader, with its speech written down instead of spoken.

    orca_speech_capture.py --speech FILE --ready FILE --prefs DIR [--debug-file FILE]

Runs Orca itself (Debian's orca package, its own modules) on the session's accessibility bus, with
a speech server of its own: every utterance that Orca hands to speech goes to FILE as one JSON
line, {"text": ..., "interrupt": ...}, in the order Orca speaks them. Braille, sounds and key
echo are off. Once Orca's event loop runs (its listeners registered), the READY file is written.

Orca's own launcher refuses to start while any other Orca of the same user runs on the machine;
this one does not look, so a test's Orca is its own.
"""

import argparse
import json
import sys

sys.dont_write_bytecode = True  # runs from the source tree: leave no __pycache__ there

from orca import speechserver  # noqa: E402


class SpeechServer(speechserver.SpeechServer):
    """The speech server Orca gets: it writes down what it is given to speak."""

    record = None  # the open speech file, set before Orca starts

    @staticmethod
    def getFactoryName():
        return "Speech capture"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer._instance()]

    @staticmethod
    def getSpeechServer(info=None):
        return SpeechServer._instance()

    @staticmethod
    def shutdownActiveServers():
        pass

    _the_server = None

    @staticmethod
    def _instance():
        if SpeechServer._the_server is None:
            SpeechServer._the_server = SpeechServer()
        return SpeechServer._the_server

    def getInfo(self):
        return ["Speech capture", "capture"]

    def getVoiceFamilies(self):
        return []

    def _write(self, text, interrupt):
        if text and SpeechServer.record:
            SpeechServer.record.write(json.dumps({"text": text, "interrupt": bool(interrupt)}) + "\n")
            SpeechServer.record.flush()

    def speak(self, text=None, acss=None, interrupt=True):
        self._write(text, interrupt)

    def speakCharacter(self, character, acss=None):
        self._write(character, True)

    def speakKeyEvent(self, event, acss=None):
        self._write(getattr(event, "event_string", ""), True)

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _acss in utteranceIterator:
            self._write(context.utterance, False)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--speech", required=True)
    parser.add_argument("--ready", required=True)
    parser.add_argument("--prefs", required=True)
    parser.add_argument("--debug-file")
    args = parser.parse_args(argv)

    # Orca loads its speech server factory by module name: this module, as it already runs.
    sys.modules.setdefault("orca_speech_capture", sys.modules[__name__])
    SpeechServer.record = open(args.speech, "w", encoding="utf-8")

    from orca import debug
    if args.debug_file:
        debug.debugLevel = debug.LEVEL_INFO
        debug.eventDebugLevel = debug.LEVEL_OFF
        debug.debugFile = open(args.debug_file, "w", buffering=1)

    from gi.repository import GLib
    from orca import orca

    def ready():
        with open(args.ready, "w") as marker:
            marker.write("ready\n")
        return GLib.SOURCE_REMOVE
    GLib.idle_add(ready)  # runs once orca.main() has registered its listeners and entered its loop

    manager = orca.getSettingsManager()
    manager.activate(args.prefs, {
        "speechServerFactory": "orca_speech_capture",
        "speechServerInfo": None,
        "enableSpeech": True,
        "enableBraille": False,
        "enableSound": False,
        "enableKeyEcho": False,
    })
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
