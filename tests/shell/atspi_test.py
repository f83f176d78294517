# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind player's game, checked through AT-SPI as a screen reader sees it.

Run by atspi_test.sh, which gives a private X server, session bus and
accessibility bus. Starts the program, plays game 1 to a win with keys sent
by xdotool, reads the help and the hall of fame, starts a game helped by the
coach (Ctrl+T three times, then Enter), and checks through pyatspi
the objects (roles, names, texts, states), the keyboard focus and the events
a screen reader gets. Expected texts are worked out here from the position
read off the board, not taken from the program. Every wait is bounded.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WAIT = 60.0  # seconds: generous, for a loaded machine
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return condition


def fatal(what):
    print("FAIL:", what, flush=True)
    raise SystemExit(1)


# Independent words for game 1's positions and moves.
def stones(n):
    return f"{n} steen" if n == 1 else f"{n} stenen"


def position_text(a, b):
    return f"Linker kolom: {stones(a)}, rechter kolom: {stones(b)}."


def column_name(c):
    return "linker kolom" if c == 1 else "rechter kolom"


def legal_moves(a, b):
    return [(1, k) for k in range(1, a + 1)] + [(2, k) for k in range(1, b + 1)]


def parse_position(text):
    m = re.search(r"Linker kolom: (\d+) (?:steen|stenen), rechter kolom: (\d+) (?:steen|stenen)\.", text)
    return (int(m.group(1)), int(m.group(2))) if m else None


class Screen:
    """The program seen through AT-SPI, and the events it sends."""

    def __init__(self, pid):
        self.pid = pid
        self.events = []
        self.history = []  # every message said, never cleared
        self.reply_since = None  # where the computer's reply is looked for
        pyatspi.Registry.registerEventListener(
            self.on_event,
            "object:state-changed:showing",
            "object:state-changed:focused",
            "object:property-change:accessible-name",
            "object:property-change:accessible-description",
            "object:text-changed",
        )
        self.app = None

    def on_event(self, event):
        try:
            source = event.source
            record = {
                "type": event.type,
                "role": source.getRoleName(),
                "name": source.name,
                "detail": event.detail1,
                "source": source,
            }
            if event.type.startswith("object:property-change:accessible-description"):
                record["description"] = source.description
            if event.type.startswith("object:text-changed"):
                record["text"] = str(event.any_data)
        except Exception:  # an object already gone
            return
        self.events.append(record)
        if (event.type.startswith("object:state-changed:showing")
                and record["role"] == "notification" and event.detail1 == 1):
            self.history.append(record["name"])

    def pump(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait(self, what, predicate, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            result = predicate()
            if result:
                return result
            if time.monotonic() > deadline:
                fatal(f"waited {timeout:.0f} s for {what}")
            time.sleep(0.02)

    def find_app(self):
        def look():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                try:
                    if app is not None and app.get_process_id() == self.pid:
                        return app
                except Exception:
                    continue
            return None

        self.app = self.wait("the program on the accessibility bus", look)
        return self.app

    def find(self, role, name=None, root=None):
        root = root or self.app

        def match(obj):
            try:
                return obj.getRoleName() == role and (name is None or obj.name == name)
            except Exception:
                return False

        return pyatspi.findDescendant(root, match)

    # What the notification said: each time it shows, its name.
    def said(self):
        return [e["name"] for e in self.events
                if e["type"].startswith("object:state-changed:showing")
                and e["role"] == "notification" and e["detail"] == 1]

    def wait_said(self, what, predicate):
        """Waits for a message to be said; returns it."""
        start = len(self.said())

        def new_message():
            for text in self.said()[start:]:
                if predicate(text):
                    return text
            return None

        return self.wait(f"the announcement of {what}", new_message)

    def wait_said_since(self, since, what, predicate):
        """Waits for a message said after message `since` of the history
        (a reply may arrive with the message before it, in one look); returns
        the message and the history's length after it."""
        def found():
            for i in range(since, len(self.history)):
                if predicate(self.history[i]):
                    return self.history[i], i + 1
            return None

        return self.wait(f"the announcement of {what}", found)

    def focused(self):
        return [e for e in self.events
                if e["type"].startswith("object:state-changed:focused") and e["detail"] == 1]


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True, timeout=WAIT)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "50", text], check=True, timeout=WAIT)


def text_of(obj):
    t = obj.queryText()
    return t.getText(0, t.characterCount)


def main():
    zam = sys.argv[1]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([zam], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT)
    try:
        run(program)
    finally:
        if program.poll() is None:
            program.terminate()
            try:
                program.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()
        output = program.stdout.read().decode(errors="replace")
        if output.strip():
            print("program output:\n" + output)
    if failures:
        print(f"{len(failures)} check(s) failed")
        raise SystemExit(1)
    print("all checks passed")


def run(program):
    screen = Screen(program.pid)
    screen.find_app()
    def main_window():
        app = screen.app
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name == "Zam games V1.1":
                return w
        return None

    window = screen.wait("the main window", main_window)
    found = subprocess.run(["xdotool", "search", "--sync", "--name", "^Zam games V1.1$"],
                           capture_output=True, text=True, timeout=WAIT, check=True)
    subprocess.run(["xdotool", "windowfocus", "--sync", found.stdout.split()[0]],
                   check=True, timeout=WAIT)
    screen.wait("the window active", lambda: window.getState().contains(pyatspi.STATE_ACTIVE))

    board = screen.find("canvas", "speelbord")
    check(board is not None, "the board is a canvas named speelbord")
    check(board.getState().contains(pyatspi.STATE_FOCUSABLE), "the board takes the focus")
    status = screen.find("label", "Welkom bij Zam - Spelen 1..9  , kies spel en naam")
    check(status is not None, "the status line is a label with the welcome message")
    check(screen.find("notification") is not None, "the window has a notification")

    # The game selector: nine radio buttons with their numbers.
    selector = screen.find("grouping", "Zam game") or screen.find("panel", "Zam game")
    check(selector is not None, "the game selector is a group named Zam game")
    buttons = [selector.getChildAtIndex(i) for i in range(selector.childCount)]
    check([b.name for b in buttons] == [f"spel {n}" for n in range(1, 10)],
          f"the selector offers spel 1 .. spel 9: {[b.name for b in buttons]}")
    check(all(b.getRoleName() == "radio button" for b in buttons), "its items are radio buttons")

    # The name box keeps its name while a name is typed.
    key("alt+n")
    names = screen.find("combo box")
    check(names is not None and names.name == "naam", "the name box is called naam")
    type_text("bob")
    edit = screen.find("text", None, names)
    screen.wait("bob in the name box", lambda: edit is not None and text_of(edit) == "bob")
    check(names.name == "naam", f"the name box is still called naam, not {names.name!r}")
    check(any(e["type"].startswith("object:text-changed:insert") and e.get("text") == "b"
              for e in screen.events), "the name box tells each typed letter")

    # The password: typed, corrected and typed on, then emptied by an edit of
    # the name and typed again; no event and no text of the box carries a
    # character of it.
    key("alt+p")
    password = screen.find("password text")
    check(password is not None, "the password box is a password text")
    screen.wait("the focus in the password box",
                lambda: any(e["role"] == "password text" for e in screen.focused()))
    type_text("geheim7")
    key("BackSpace")
    type_text("9")
    screen.wait("the typing done", lambda: password.queryText().characterCount == 7)
    key("alt+n")
    key("End")
    type_text("x")
    key("BackSpace")  # the name is bob again; the edit emptied the password
    screen.wait("the password box emptied", lambda: password.queryText().characterCount == 0)
    key("alt+p")
    type_text("geheim9")
    screen.wait("the password typed again", lambda: password.queryText().characterCount == 7)
    typed = [e for e in screen.events if e["role"] == "password text"]
    check(any(e["type"].startswith("object:state-changed:focused") for e in typed),
          "the password box still tells its focus")
    leaks = [(e["type"], e.get("text")) for e in typed
             if any(c in (e.get("text") or "") for c in "geheim79")]
    check(not leaks, f"no event of the password box carries a typed character: {leaks}")
    shown = text_of(password)
    check(not any(c in shown for c in "geheim79"), f"the password box shows masks only: {shown!r}")
    key("alt+n")
    key("End")
    key("Return")  # signed in as a new player; the focus goes to "start"
    screen.wait("the focus on start",
                lambda: any(e["role"] == "push button" and e["name"] == "start"
                            for e in screen.focused()))

    # A digit chooses the game: said, and checked on the selector.
    key("1")
    chosen = screen.wait_said("game 1 chosen", lambda t: t.startswith("spel 1 gekozen."))
    check("Neem per zet een willekeurig aantal stenen van een kolom weg." in chosen,
          f"the rules of game 1 are said: {chosen!r}")
    screen.wait("spel 1 checked", lambda: buttons[0].getState().contains(pyatspi.STATE_CHECKED))
    check(not any(b.getState().contains(pyatspi.STATE_CHECKED) for b in buttons[1:]),
          "only spel 1 is checked")

    # The game starts: the board takes the focus and its reading is the
    # position; the message says whose turn it is, without the position again.
    del screen.events[:]
    key("ctrl+n")
    start = screen.wait_said("the start", lambda t: t.endswith(
        "doe een zet of laat de computer beginnen."))
    screen.wait("the focus on the board",
                lambda: any(e["role"] == "canvas" for e in screen.focused()))
    check(start == "doe een zet of laat de computer beginnen.",
          f"the start message leaves the position to the board: {start!r}")
    pos = parse_position(board.description)
    check(pos is not None and board.description == position_text(*pos),
          f"the board reads the position: {board.description!r}")
    check(screen.said().count(start) == 1, "the start is said once")
    check(not any(parse_position(t) for t in screen.said()), "no message repeats the position")
    names_sent = [e["name"] for e in screen.events
                  if e["type"].startswith("object:property-change:accessible-name")
                  and e["role"] == "label"]
    check(names_sent.count("doe een zet of laat de computer beginnen") == 1,
          f"the status line's new name is sent once: {names_sent}")

    a, b = pos
    if a == b:
        # A good position for the one to move: the computer begins.
        key("ctrl+b")
        pos = computer_reply(screen, board, (a, b))
    game_start = len(screen.history)
    turns = 0
    while pos is not None and turns < 40:
        turns += 1
        pos = player_move(screen, board, pos)
        if pos is None:
            break
        pos = computer_reply(screen, board, pos)
    check(pos is None, "the game was won")
    # Each exchange is heard whole and in order, none twice: the player's
    # move, then the computer's move with the position and the turn.
    game = screen.history[game_start:]
    moves = [t for t in game if t.startswith(("jouw zet: ", "de computer "))]
    check(all(a[:4] != b[:4] for a, b in zip(moves, moves[1:])),
          f"the player's and the computer's moves alternate: {moves}")
    check(all(a != b for a, b in zip(game, game[1:])), f"no message twice in a row: {game}")

    # The game over: the arrows do nothing; Tab reaches "nieuw spel".
    del screen.events[:]
    key("Right")
    key("Left")
    key("Tab")
    screen.wait("the focus on nieuw spel",
                lambda: any(e["role"] == "push button" for e in screen.focused()))
    moved = [(e["role"], e["source"].name) for e in screen.focused()]
    check(moved == [("push button", "nieuw spel")],
          f"after a game the arrows leave the focus alone, Tab goes to nieuw spel: {moved}")

    read_help(screen)
    read_hall_of_fame(screen)
    coach_game(screen, board)
    sign_in_stored(screen)
    play_by_keys(screen, 4, "X van rij ", "de computer schuift O van rij ", 60, True)
    play_by_keys(screen, 5, "X-munt ", "de computer schuift O-munt ", 12, False)


def player_move(screen, board, pos):
    """Plays the winning move of game 1 with the arrows and Enter."""
    a, b = pos
    # Equal columns win: take the difference from the higher one.
    target = (2, b - a) if b > a else (1, a - b)
    moves = legal_moves(a, b)
    steps = moves.index(target) + 1
    for step in range(steps):
        del screen.events[:]
        key("Right")
        column, count = moves[step]
        expected = f"neem {stones(count)} van de {column_name(column)}."
        said = screen.wait_said(f"cursor step {step + 1}", lambda t: True)
        check(said == expected, f"the cursor step says {expected!r}, not {said!r}")
        changes = [e for e in screen.events
                   if e["type"].startswith("object:property-change:accessible-description")
                   and e["role"] == "canvas"]
        check(len(changes) == 1, f"one description change per cursor step, not {len(changes)}")
        focus = [e for e in screen.focused()]
        check(not focus, f"the cursor step leaves the focus on the board: {focus}")
    column, count = target
    new = (a - count, b) if column == 1 else (a, b - count)
    del screen.events[:]
    since = len(screen.history)
    key("Return")
    if new == (0, 0):
        said = screen.wait_said("the win", lambda t: "gewonnen" in t)
        check(said == position_text(*new) + " je hebt gewonnen !",
              f"the win is said with the last position: {said!r}")
        return None
    said, screen.reply_since = screen.wait_said_since(
        since, "the player's move", lambda t: t.endswith("computer aan zet ..."))
    check(said == f"jouw zet: neem {stones(count)} van de {column_name(column)}. computer aan zet ...",
          f"after the move the move in words and the turn: {said!r}")
    return new


def computer_reply(screen, board, pos):
    # After a move of the player's, the reply may have come with it.
    is_reply = lambda t: t.startswith("de computer neemt")
    if screen.reply_since is None:
        said = screen.wait_said("the computer's move", is_reply)
    else:
        said, _ = screen.wait_said_since(screen.reply_since, "the computer's move", is_reply)
        screen.reply_since = None
    m = re.match(r"de computer neemt (\d+) (?:steen|stenen) van de (linker|rechter) kolom\. (.*)$", said)
    if not check(m is not None, f"the computer's move in words: {said!r}"):
        return None
    count, column = int(m.group(1)), 1 if m.group(2) == "linker" else 2
    a, b = pos
    new = (a - count, b) if column == 1 else (a, b - count)
    check(m.group(3) == position_text(*new) + " doe een zet ...",
          f"then the new position and the turn: {said!r}")
    check(board.description == position_text(*new), "the board reads the new position")
    return new


def top_level_role(obj):
    """The role of obj's nearest top-level object, found as a screen reader
    finds it: up the parents to a window, dialog, frame or alert, or to the
    last one below the application."""
    top_roles = {"window", "dialog", "frame", "alert"}
    while obj.getRoleName() not in top_roles:
        parent = obj.parent
        if parent is None or parent.getRoleName() == "application":
            break
        obj = parent
    return obj.getRoleName()


def check_notices_stand_alone(screen, where):
    """A notification of a dialog is not inside the dialog to a screen
    reader: its nearest top-level object is its own (hidden) window, a frame
    over AT-SPI, so the reader says the message alone, not the dialog's title
    before each one."""
    notices = [e["source"] for e in screen.events
               if e["type"].startswith("object:state-changed:showing")
               and e["role"] == "notification" and e["detail"] == 1]
    check(notices, f"{where} says its messages as notifications")
    tops = {top_level_role(n) for n in notices}
    check(tops == {"frame"}, f"in {where} each notification's top-level object is its own: {tops}")


def read_help(screen):
    """F1 opens the help: its page has the focus and reads as plain text."""
    del screen.events[:]
    key("F1")
    page = screen.wait("the focus on the help page", lambda: next(
        (e["source"] for e in screen.focused() if e["role"] == "paragraph"), None))
    check(page.name == "pagina 1 van 15: inhoud", f"the page is named: {page.name!r}")
    text = text_of(page)
    lines = text.split("\n")
    check(lines[:3] == ["inhoud", "introductie, pagina 2", "naam, password, ere-galerij, pagina 3"],
          f"the contents as text, links with their pages: {lines[:3]}")
    check("game 9, pagina 13" in lines, f"game 9 leads to page 13: {lines}")
    check("\\" not in text, "no mark-up in the text")
    check("Page Down: volgende pagina" in page.description, "the page keys are told")
    key("Next")
    said = screen.wait_said("page 2", lambda t: t.startswith("pagina 2 van 15: introductie."))
    check(len(said) > 80, f"page 2 is read: {said!r}")
    screen.wait("page 2 as text", lambda: text_of(page).startswith("introductie\n"))
    check("\\" not in text_of(page), "no mark-up on page 2")
    key("Home")
    screen.wait_said("the contents again", lambda t: t.startswith("pagina 1 van 15: inhoud."))
    # A link followed by keys: Down puts the band on the first link and says
    # it with its page, Enter opens that page.
    key("Down")
    screen.wait_said("the first link", lambda t: t == "introductie, pagina 2.")
    key("Down")
    screen.wait_said("the second link", lambda t: t == "naam, password, ere-galerij, pagina 3.")
    key("Return")
    screen.wait_said("the page of the link", lambda t: t.startswith(
        "pagina 3 van 15: naam, password, ere-galerij."))
    screen.wait("page 3 as text", lambda: text_of(page).startswith("naam, password, ere-galerij\n"))
    check_notices_stand_alone(screen, "the help window")
    del screen.events[:]
    key("Escape")
    screen.wait("the focus back in the main window",
                lambda: any(e["role"] == "push button" for e in screen.focused()))


def read_hall_of_fame(screen):
    """Ctrl+H opens the hall of fame: a table with the focus, read by rank."""
    del screen.events[:]
    key("ctrl+h")
    table = screen.wait("the focus on the hall of fame", lambda: next(
        (e["source"] for e in screen.focused() if e["role"] == "table"), None))
    check(table.name == "ere galerij", f"the table is named: {table.name!r}")
    check(table.description.startswith("1 speler."), f"it says how many: {table.description!r}")
    key("Down")
    today = time.strftime("%d-%m-%Y")
    said = screen.wait_said("rank 1", lambda t: t.startswith("rang 1"))
    check(said == f"rang 1: bob, level 1 in spel 1, score 1, laatst gespeeld {today}.",
          f"rank 1 with name, levels, score and date: {said!r}")
    # The ranks shown are the table's rows, under titled columns, the
    # selected one marked so.
    grid = table.queryTable()
    check((grid.nRows, grid.nColumns) == (1, 5), f"one rank, five columns: {grid.nRows} {grid.nColumns}")
    titles = ["rang", "naam", "levels", "score", "datum"]
    check([grid.getColumnDescription(c) for c in range(5)] == titles,
          f"the columns: {[grid.getColumnDescription(c) for c in range(5)]}")
    headers = [grid.getColumnHeader(c) for c in range(5)]
    check([(h.getRoleName(), h.name) for h in headers] == [("table column header", t) for t in titles],
          f"the column headers: {[(h.getRoleName(), h.name) for h in headers]}")
    cells = [grid.getAccessibleAt(0, c) for c in range(5)]
    check([c.getRoleName() for c in cells] == ["table cell"] * 5,
          f"the cells: {[c.getRoleName() for c in cells]}")
    check([c.name for c in cells] == ["1", "bob", "level 1 in spel 1", "1", today],
          f"rank 1's cells: {[c.name for c in cells]}")
    check(list(grid.getSelectedRows()) == [0] and grid.isRowSelected(0),
          f"the rank selected by the keys: {list(grid.getSelectedRows())}")
    check(all(c.getState().contains(pyatspi.STATE_SELECTED) for c in cells),
          "its cells are selected")
    key("End")
    screen.wait_said("rank 1 again", lambda t: t.startswith("rang 1"))
    check_notices_stand_alone(screen, "the hall of fame")
    del screen.events[:]
    key("Escape")
    screen.wait("the focus back in the main window",
                lambda: any(e["role"] == "push button" for e in screen.focused()))


# The coach's words for game 1, written out here.
GOOD_SIGN = 'In dit spel is een stand "goed" als beide kolommen even hoog zijn.'
WRONG_POSITION = ('Je stand is "fout": er is een zet naar een "goede" stand. Vind je die, dan '
                  'kan de computer niet meer winnen. ' + GOOD_SIGN)


def coach_game(screen, board):
    """A new game, helped by the coach: Ctrl+T three times, each step said once."""
    tip = screen.find("push button", "tip (Ctrl+T)")
    check(tip is not None, "the tip button is named tip (Ctrl+T)")
    rules_box = pyatspi.findDescendant(screen.app, lambda o: o.name == "spelregels")
    check(rules_box is not None, "the rules box is named spelregels")
    if tip is None or rules_box is None:
        return
    check(tip.description.startswith("hulp bij je zet, een stap per keer"),
          f"the tip button says what it does: {tip.description!r}")
    check(not tip.getState().contains(pyatspi.STATE_SENSITIVE),
          "after a game won the tip button is off")
    del screen.events[:]
    key("ctrl+n")
    screen.wait_said("the new game", lambda t: t.endswith(
        "doe een zet of laat de computer beginnen."))
    screen.wait("the focus on the board",
                lambda: any(e["role"] == "canvas" for e in screen.focused()))
    pos = parse_position(board.description)
    if not check(pos is not None, f"the board reads the new game's position: {board.description!r}"):
        return
    if pos[0] == pos[1]:
        key("ctrl+b")
        pos = computer_reply(screen, board, pos)
        if pos is None:
            return
    a, b = pos
    rules = rules_box.description
    check(rules.startswith("Neem per zet een willekeurig aantal stenen van een kolom weg."),
          f"the rules box reads the rules: {rules!r}")
    screen.wait("the tip button on", lambda: tip.getState().contains(pyatspi.STATE_SENSITIVE))
    # The player's columns differ: the good move evens them.
    column, count = (1, a - b) if a > b else (2, b - a)
    move = f"neem {stones(count)} van de {column_name(column)}"
    steps = [WRONG_POSITION, f"Er is 1 goede zet: {move}.",
             f"Deze goede zet staat klaar: {move}. Speel hem met Enter of met de muis."]
    first = len(screen.said())
    for n, words in enumerate(steps, 1):
        key("ctrl+t")
        said = screen.wait_said(f"coach step {n}", lambda t: True)
        check(said == words, f"coach step {n} says {words!r}, not {said!r}")
        screen.wait(f"the rules box reading step {n}", lambda: rules_box.description == words)
        marked = position_text(a, b) + ("" if n == 1 else f" Gekozen zet: {move}.")
        screen.wait(f"the board after step {n}", lambda: board.description == marked)
    # Time for a message said twice to arrive, then each step's words once.
    deadline = time.monotonic() + 2
    while time.monotonic() < deadline:
        screen.pump()
        time.sleep(0.05)
    coached = screen.said()[first:]
    for n, words in enumerate(steps, 1):
        check(coached.count(words) == 1, f"coach step {n} is said once: {coached}")
    check(len(coached) == 3, f"the three steps say nothing else: {coached}")
    # Enter plays the move shown; the rules come back.
    key("Return")
    new = (a - count, b) if column == 1 else (a, b - count)
    said = screen.wait_said("the good move", lambda t: t.endswith("computer aan zet ..."))
    check(said == f"jouw zet: {move}. computer aan zet ...", f"Enter played the good move: {said!r}")
    screen.wait("the rules back in the rules box", lambda: rules_box.description == rules)
    computer_reply(screen, board, new)


def sign_in_stored(screen):
    """Back in the menu, bob signs in again by keys, a stored player now: the
    refused name says how to pick it, Down picks it, the password signs in,
    and each step is said."""
    del screen.events[:]
    key("ctrl+m")
    screen.wait_said("the practice game left", lambda t: t.endswith("het oefenspel telt niet mee."))
    key("alt+n")
    key("ctrl+a")
    type_text("bob")
    key("Return")
    refused = screen.wait_said("bob refused", lambda t: t.startswith("deze naam is al in gebruik"))
    check(refused == "deze naam is al in gebruik, kies andere... is het jouw naam, kies hem dan "
          "uit de lijst: pijl omlaag in het naamvak; anders een andere naam.",
          f"the refusal says how to pick the name: {refused!r}")
    key("Down")
    screen.wait_said("the password asked for", lambda t: t == "geef password...")
    screen.wait("the focus in the password box",
                lambda: any(e["role"] == "password text" for e in screen.focused()))
    type_text("geheim9")
    key("Return")
    signed = screen.wait_said("bob signed in", lambda t: t.startswith("bob aangemeld"))
    check(signed == "bob aangemeld: spel 1 level 1; totaal 1 punt.",
          f"the name, the levels and the total are said: {signed!r}")
    check(screen.said().count(signed) == 1, "the sign-in is said once")


def play_by_keys(screen, number, shown, reply, turns, to_end):
    """Game `number` with the keys alone: Down shows a move of the first
    piece that has one (its words begin with `shown`), Enter plays it. In
    games 4 and 5 the computer often slides a coin a single cell, its reply
    then following the player's move at once; each exchange is still heard
    whole, in order, none twice. A game that may go round and round (game 5:
    the coins go both ways) is played for a number of turns."""
    key(str(number))
    screen.wait_said(f"game {number} chosen", lambda t: t.startswith(f"spel {number} gekozen."))
    start = len(screen.history)
    key("ctrl+n")
    screen.wait_said(f"game {number} started",
                     lambda t: t.endswith("doe een zet of laat de computer beginnen."))
    over = False
    for _ in range(turns):
        key("Down")
        screen.wait_said("a move shown", lambda t: t.startswith(shown))
        since = len(screen.history)
        key("Return")
        mine, since = screen.wait_said_since(
            since, "the player's move", lambda t: t.startswith("jouw zet: ") or "gewonnen" in t)
        if "gewonnen" in mine:
            over = True
            break
        answer, _ = screen.wait_said_since(since, "the computer's move", lambda t: t.startswith(reply))
        if "gewonnen" in answer:
            over = True
            break
    if to_end:
        check(over, f"game {number} was played to its end")
    key("ctrl+m")
    screen.wait_said("the menu", lambda t: t.startswith("Welkom bij Zam"))
    game = [t for t in screen.history[start:] if not t.startswith(shown)]
    check(all(a != b for a, b in zip(game, game[1:])), f"no message of game {number} twice in a row: {game}")
    for mine, answer in zip(game, game[1:]):
        if mine.startswith("jouw zet: "):
            check(mine.endswith(" computer aan zet ...") and answer.startswith(reply),
                  f"game {number}: the player's move, then the computer's: {mine!r}, {answer!r}")
    slides = [re.match(r".* van vakje (\d+) naar vakje (\d+)", t) for t in game if t.startswith(reply)]
    short = [m for m in slides if m and abs(int(m.group(1)) - int(m.group(2))) in (1, 23)]
    print(f"game {number}: {len(game)} messages, {len(short)} replies of one cell")


if __name__ == "__main__":
    main()
