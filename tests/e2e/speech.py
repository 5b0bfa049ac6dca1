#!/usr/bin/python3
"""The real board with Speech=1, heard through the real chain: Qt TextToSpeech, speech-dispatcher
and espeak-ng. A private speech-dispatcher whose output module is espeak-ng writing each
utterance to a WAV file stands in for the loudspeaker. Each visitor's action must give Russian
speech (the Russian voice, Cyrillic text) of about the length espeak-ng gives that text, never
silence; a board no one touches says nothing."""

import array
import glob
import os
import signal
import subprocess
import sys
import tempfile
import time
import wave

from catalogue import make_catalogue
from xwindows import RETURN, click, find_window, press_key, wait_for, x11

MAIN = "ВЕСТОГРАД - 2.0.0.4"
DIRECTORY = "Общая справочная система"
ORGANISATIONS = "Справочная книга - юридические лица"

SPEECHD_CONF = """LogLevel 3
LogDir "{out}"
Timeout 10
AudioOutputMethod "libao"
AddModule "record" "sd_generic" "record.conf"
DefaultModule record
DefaultLanguage "ru"
"""

# One file per utterance: the voice, the text, then the WAV, named .wav only once complete. The
# module puts the text in for the first $DATA alone: espeak-ng reads it from the file. An
# utterance comes whole, not cut at its sentences.
RECORD_CONF = """GenericExecuteSynth "f=$(mktemp {out}/said-XXXXXX) && printf %s \\'$VOICE\\' > $f.voice && printf %s \\'$DATA\\' > $f.txt && espeak-ng -v $VOICE -s $RATE -w $f.part -f $f.txt && mv $f.part $f.wav"
GenericCmdDependency "espeak-ng"
GenericDelimiters "~"
GenericMaxChunkLength 2000
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "en" "en" "utf-8"
GenericRateAdd 160
GenericRateMultiply 1
AddVoice "ru" "MALE1" "ru"
AddVoice "en" "MALE1" "en"
"""




def utterances(out):
    """What was said so far, in order: (text, voice, WAV path)."""
    said = []
    for wav in sorted(glob.glob(os.path.join(out, "said-*.wav")), key=os.path.getmtime):
        base = wav[:-4]
        with open(base + ".txt", encoding="utf-8") as t, open(base + ".voice", encoding="utf-8") as v:
            said.append((t.read(), v.read(), wav))
    return said


def loudness(path):
    """The WAV's length in seconds and the share of its 20 ms frames that are not silence."""
    with wave.open(path) as w:
        rate, frames = w.getframerate(), w.readframes(w.getnframes())
        if w.getsampwidth() != 2:
            sys.exit(f"{path}: {w.getsampwidth() * 8}-bit samples")
    samples = array.array("h", frames)
    step = rate // 50
    loud = sum(1 for i in range(0, len(samples), step)
               if max((abs(s) for s in samples[i:i + step]), default=0) > 1000)
    return len(samples) / rate, loud / max(1, len(samples) // step)


def reference_seconds(text, out):
    """espeak-ng's own Russian reading of the text (UTF-8 whatever the locale), at the module's rate."""
    path = os.path.join(out, "reference.wav")
    subprocess.run(["espeak-ng", "-b", "1", "-v", "ru", "-s", "160", "-w", path, text], check=True)
    seconds, _ = loudness(path)
    os.remove(path)
    return seconds


def expect(out, count, wanted, board):
    said = wait_for(f"utterance {count}: {wanted!r}", lambda: len(utterances(out)) >= count and utterances(out), board)
    text, voice, wav = said[count - 1]
    if not text.startswith(wanted):
        sys.exit(f"utterance {count} was {text!r}, not {wanted!r}")
    if voice != "ru":
        sys.exit(f"{text!r} was said with the voice {voice!r}, not the Russian one")
    if not any("а" <= ch <= "я" for ch in text.lower()):
        sys.exit(f"{text!r} holds no Russian")
    seconds, share = loudness(wav)
    reference = reference_seconds(text, out)
    if not 0.6 * reference <= seconds <= 1.5 * reference:
        sys.exit(f"{text!r} lasted {seconds:.2f} s; espeak-ng reads it in {reference:.2f} s")
    if share < 0.3:
        sys.exit(f"{text!r}: only {share:.0%} of it is sound")
    return f"{text!r} {seconds:.1f} s"


def main():
    binary, fbase_build, demo = (os.path.abspath(a) for a in sys.argv[1:4])
    with tempfile.TemporaryDirectory() as work:
        home, runtime, out = (os.path.join(work, d) for d in ("home", "runtime", "out"))
        config = os.path.join(home, ".config", "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        os.makedirs(runtime, mode=0o700)
        os.makedirs(out)
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(out=out))
        with open(os.path.join(config, "modules", "record.conf"), "w") as f:
            f.write(RECORD_CONF.format(out=out))
        # speech-dispatcher opens an audio device even when the module writes files.
        with open(os.path.join(home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        with open(os.path.join(work, "vestograd.ini"), "w") as f:
            f.write("[General]\nSpeech=1\n")
        make_catalogue(work, fbase_build, demo)
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_RUNTIME_DIR=runtime,
                   LC_ALL="ru_RU.UTF-8")
        board = subprocess.Popen([binary], cwd=work, env=env)
        try:
            dpy = x11.XOpenDisplay(None)
            if not dpy:
                sys.exit("no X display")
            main_window = wait_for("the main window", lambda: find_window(dpy, MAIN), board)
            time.sleep(2)
            if utterances(out):
                sys.exit(f"the board spoke with no one there: {utterances(out)}")
            click(dpy, main_window, 67, 59)
            directory = wait_for("the general directory", lambda: find_window(dpy, DIRECTORY), board)
            heard = [expect(out, 1, DIRECTORY, board)]
            time.sleep(0.5)
            click(dpy, directory, 70, 304)
            organisations = wait_for("the organisation directory", lambda: find_window(dpy, ORGANISATIONS), board)
            heard.append(expect(out, 2, ORGANISATIONS, board))
            time.sleep(0.5)
            click(dpy, organisations, 500, 23)
            time.sleep(0.3)
            for ch in "fgntrf":  # «аптека» on the Latin keys
                press_key(dpy, ord(ch))
            press_key(dpy, RETURN)
            heard.append(expect(out, 3, "Показаны результаты для «аптека». Найдено ", board))
            print("ok: heard in Russian " + "; ".join(heard))
        finally:
            board.kill()
            board.wait()
            pid_file = os.path.join(runtime, "speech-dispatcher", "pid", "speech-dispatcher.pid")
            if os.path.exists(pid_file):
                try:
                    os.kill(int(open(pid_file).read().strip()), signal.SIGTERM)
                except (ValueError, ProcessLookupError):
                    pass


if __name__ == "__main__":
    main()
