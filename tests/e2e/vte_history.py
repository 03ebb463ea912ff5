#!/usr/bin/python3
"""A program in a VTE terminal widget (the engine of several desktop terminals) on a private
virtual X display: answers typed as its questions appear, the widget resized, and the widget's
whole text (history and screen) printed, one line per row, as get_text_range reads it.

  vte_history.py --size 80x25 --step 'QUESTION=ANSWER'... [--resize 80x20 --resize 80x25]
                 [--then KEYS] -- PROGRAM ARGS...

Each step waits for its question on the screen, then types its answer. After the last step
each resize waits for the program's answer to it: a window smaller than 80x25 shows the
program's request for a larger one, a large enough one the last question again. Then KEYS are
typed, the program's end is awaited and the text is read. Every wait
is bounded (exit status 2 and what was on the screen when a wait runs out). Exit status 77:
Xvfb or the widget cannot start here.
"""

import argparse
import os
import subprocess
import sys
import time

TOO_SMALL = "Please make the terminal at least 80 columns by 25 rows"
WAIT_SECONDS = 20


def start_display():
    """A private X server on a free display; its process and display name, or None."""
    read_end, write_end = os.pipe()
    try:
        server = subprocess.Popen(
            ["Xvfb", "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-displayfd",
             str(write_end)], pass_fds=[write_end], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
    except OSError:
        return None
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        server.kill()
        return None
    return server, ":" + number.decode().strip()


def size_of(text):
    columns, rows = text.split("x")
    return int(columns), int(rows)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--size", default="80x25")
    parser.add_argument("--workdir", default=".")
    parser.add_argument("--step", action="append", default=[])
    parser.add_argument("--resize", action="append", default=[])
    parser.add_argument("--then", default="")
    parser.add_argument("command", nargs="+")
    options = parser.parse_args()

    started = start_display()
    if started is None:
        print("Xvfb could not start", file=sys.stderr)
        return 77
    server, display = started
    os.environ["DISPLAY"] = display
    try:
        return run(options)
    finally:
        server.terminate()
        server.wait()


def run(options):
    try:
        import gi
        gi.require_version("Gtk", "3.0")
        gi.require_version("Vte", "2.91")
        from gi.repository import GLib, Gtk, Vte
    except (ImportError, ValueError) as error:
        print(f"no VTE widget: {error}", file=sys.stderr)
        return 77
    if not Gtk.init_check()[0]:
        print("Gtk could not open the display", file=sys.stderr)
        return 77

    window = Gtk.Window()
    terminal = Vte.Terminal()
    terminal.set_scrollback_lines(10000)
    columns, rows = size_of(options.size)
    terminal.set_size(columns, rows)
    window.add(terminal)
    window.show_all()
    ended = []
    terminal.connect("child-exited", lambda _terminal, status: ended.append(status))
    terminal.spawn_sync(Vte.PtyFlags.DEFAULT, os.path.abspath(options.workdir),
                        options.command, ["TERM=xterm-256color"] + [
                            f"{k}={v}" for k, v in os.environ.items() if k != "TERM"],
                        GLib.SpawnFlags.DEFAULT, None, None, None)

    def whole_text():
        adjustment = terminal.get_vadjustment()
        first = int(adjustment.get_lower())
        last = int(adjustment.get_upper()) - 1
        text, _ = terminal.get_text_range(first, 0, last, terminal.get_column_count() - 1, None,
                                          None)
        return text or ""

    def screen_text():
        adjustment = terminal.get_vadjustment()
        last = int(adjustment.get_upper()) - 1
        first = last - terminal.get_row_count() + 1
        text, _ = terminal.get_text_range(first, 0, last, terminal.get_column_count() - 1, None,
                                          None)
        return text or ""

    def wait_until(done, what):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            while Gtk.events_pending():
                Gtk.main_iteration_do(False)
            if done():
                return True
            time.sleep(0.01)
        print(f"waited in vain for {what} on {terminal.get_column_count()}x"
              f"{terminal.get_row_count()}; the screen:\n{screen_text()}", file=sys.stderr)
        return False

    last_question = None
    for step in options.step:
        question, answer = step.split("=", 1)
        if not wait_until(lambda q=question: q in screen_text(), repr(question)):
            return 2
        terminal.feed_child(answer.replace("\\r", "\r").encode())
        last_question = question
    if last_question is not None and not wait_until(lambda: last_question in screen_text(),
                                                    repr(last_question)):
        return 2
    for size in options.resize:
        columns, rows = size_of(size)
        # The window gives the widget its size: the cells asked for, and the padding it has now.
        allocation = terminal.get_allocation()
        width, height = terminal.get_char_width(), terminal.get_char_height()
        padding_x = allocation.width - terminal.get_column_count() * width
        padding_y = allocation.height - terminal.get_row_count() * height
        window.resize(columns * width + padding_x, rows * height + padding_y)
        if columns < 80 or rows < 25:
            awaited = lambda: TOO_SMALL in screen_text()
        else:
            awaited = lambda: TOO_SMALL not in screen_text() and last_question in screen_text()
        if not wait_until(lambda: (terminal.get_column_count(), terminal.get_row_count()) ==
                          (columns, rows) and awaited(), size):
            return 2
    terminal.feed_child(options.then.replace("\\r", "\r").encode())
    if not wait_until(lambda: ended, "the program's end"):
        return 2
    sys.stdout.write(whole_text())
    return 0


if __name__ == "__main__":
    sys.exit(main())
