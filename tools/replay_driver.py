#!/usr/bin/env python3
# Writes the key files of the recorded replays (tests/replays/NAME/keys and
# load.keys) by playing the real program in lockstep: the program runs
# headless with its keys from a pipe and its screens into a FIFO; for each
# snapshot the driver answers with one line of the key language, as a manager
# at the keyboard would, and keeps the lines it typed. Run once per replay
# when a replay is made; tools/record_replay.sh then records what the game
# does with the keys.
#   tools/replay_driver.py NAME...|all [--seed N] [--exe build/pitchmore]
import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Main menu commands, in the order Left/Right walks them.
MENU = ["Squad", "Training", "Save", "General", "Finance", "League", "Play",
        "Bank", "Transfers", "Teams", "Fixtures", "Help", "Quit"]


# Texts that mark the events a replay may be made for.
MARKERS = ["End of Season", "You Have Been Promoted!!!", "You Have Been Relegated!!!", "You have been offered",
           "Do You Wish To Accept", "have decided to extend", "Only one Goalkeeper allowed", "CHEAT ENABLED",
           "WORM GAME ENABLED", "Replay", "SACKED", "Sacked", "sacked"]


class Ended(Exception):
    pass


class Run:
    """One headless run of the program, answered line by line."""

    def __init__(self, exe, seed, cwd, load=False):
        self.fifo = os.path.join(cwd, "screens.fifo")
        if os.path.exists(self.fifo):
            os.remove(self.fifo)
        os.mkfifo(self.fifo)
        args = [exe, "--seed", str(seed), "--keys", "/dev/stdin", "--screens", self.fifo]
        if load:
            args.append("--load")
        self.proc = subprocess.Popen(args, cwd=cwd, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.PIPE)
        self.screens = open(self.fifo, "rb")
        self.lines = []
        self.rows = None
        self.menu = 1 if not load else None
        self.snapshots = 0
        self.events = []

    def send(self, line):
        self.lines.append(line)
        self.proc.stdin.write((line + "\n").encode())
        self.proc.stdin.flush()

    def next_screen(self):
        rows = []
        while True:
            raw = self.screens.readline()
            if not raw:
                raise Ended()
            text = raw.decode("utf-8").rstrip("\n")
            if text == "\f":
                break
            rows.append(text)
        self.rows = rows
        self.snapshots += 1
        for marker in MARKERS:
            if any(marker in row for row in rows):
                self.events.append((self.snapshots, marker))
        return rows

    def seen(self, marker):
        return any(m == marker for _, m in self.events)

    def say(self, line):
        """Types a line and returns the screen of the next blocking read."""
        self.send(line)
        return self.next_screen()

    def row(self, y):
        return self.rows[y - 1] if self.rows and len(self.rows) >= y else ""

    def has(self, text, y=None):
        if y is not None:
            return text in self.row(y)
        return any(text in r for r in (self.rows or []))

    def close(self):
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        while True:
            try:
                self.next_screen()
            except Ended:
                break
        self.proc.wait()
        self.screens.close()
        os.remove(self.fifo)
        return self.proc.returncode


# Screens the manager only reads.

def at_main_menu(r):
    return "Squad" in r.row(1) and "Play" in r.row(1) and "Bank" in r.row(25) and "Quit" in r.row(25)


def squad_screen(r):
    return "T - Transfer" in r.row(1) and "Esc - Main Menu" in r.row(1)


def choose(r, item):
    """From the main menu, picks a command by name."""
    target = MENU.index(item) + 1
    steps = (target - r.menu) % 13
    r.menu = target
    return r.say(f"<right*{steps}> <enter>" if steps else "<enter>")


def answer_common(r, watch=False, accept=True):
    """The line for a screen met in the course of a week, or None."""
    if r.has("Press Any Key", 25) or r.has("Press any key", 25) or r.has("<Enter>", 25):
        return "<space>"
    if r.has("eads or ", 11):
        return "h <enter>" if watch else "h <enter> <esc>"
    if r.has("Do You Really Want To Quit ?", 10):
        return "n"
    if r.has("(Y/N)", 20) or r.has("(Y/N)"):
        return "y" if accept else "n"
    if r.has("Enter - select", 1) or r.has("Enter - Select", 1):
        return "<enter>"
    if r.has("Esc", 1):
        return "<esc>"
    return None


def until_menu(r, watch=False, accept=True, on_squad=None, log=None):
    """Answers screens until the main menu shows (or the game ends)."""
    while not at_main_menu(r):
        if squad_screen(r):
            line = on_squad(r) if on_squad else fix_injuries(r)
        else:
            line = answer_common(r, watch, accept)
        if line is None:
            dump(r)
            raise SystemExit("no answer for this screen")
        if log is not None:
            log(r)
        r.say(line)


def dump(r):
    sys.stderr.write("\n".join(r.rows or []) + "\n")


def squad_list(r):
    """(name, letter, listed) of squad slots 1 to 20 as the list shows them;
    the letter is "I" for an injured player, the name empty for an empty slot."""
    out = []
    for slot in range(1, 21):
        row = r.row(slot + 2).ljust(80)
        out.append((row[59:74].strip(), row[75], row[76] == "*"))
    return out


def fix_injuries(r):
    """On the squad screen: swaps each injured player of the eleven with a
    fit reserve (a goalkeeper for the goalkeeper, an outfield player for the
    others), then leaves. The cursor starts on shirt 1."""
    squad = squad_list(r)
    injured = [i for i in range(11) if squad[i][0] and squad[i][1] == "I"]
    if not injured:
        return "<esc>"
    i = injured[0]
    fit = [j for j in range(11, 20) if squad[j][0] and squad[j][1] not in "I "]
    pick = [j for j in fit if (squad[j][1] == "G") == (i == 0)] or [j for j in fit if squad[j][1] != "G"]
    if not pick:
        dump(r)
        raise SystemExit("no fit reserve")
    j = pick[0]
    # Mark the injured player, mark the reserve, back to shirt 1.
    if i == 0:
        return f"<enter> <down*{j}> <enter> <up*{j}>"
    return f"<down*{i}> <enter> <down*{j - i}> <enter> <up*{j}>"


def new_game(r, difficulty=0, club_moves=""):
    """Title, difficulty, club and contract up to the main menu."""
    r.send("<enter>")
    r.next_screen()
    r.say(f"<down*{difficulty}> <enter>" if difficulty else "<enter>")
    r.say(f"{club_moves} <enter>" if club_moves else "<enter>")
    until_menu(r)


def save(r):
    choose(r, "Save")
    until_menu(r)


def play_week(r, watch=False, accept=True):
    choose(r, "Play")
    until_menu(r, watch, accept)


def quit_game(r):
    choose(r, "Quit")
    r.say("y")


def week_number(r):
    """The league week the main menu's next match belongs to, from the
    fixture count of the user's table row (played matches + 1)."""
    row = r.row(5)
    parts = row.split("│")
    try:
        return int(parts[2].split()[-7]) + 1
    except (IndexError, ValueError):
        return None


# The replays. Each plays one game through the real screens; r.notes gathers
# what the replay covers and at which snapshot, for its key file's header.

def note(r, text):
    r.notes.append(f"snapshot {len(r.lines)}: {text}")


def new_game_at(difficulty, club_moves, weeks):
    def play(r):
        new_game(r, difficulty, club_moves)
        note(r, "the main menu of the new game")
        for item in ["League", "Fixtures", "Finance"]:
            choose(r, item)
            until_menu(r)
        for _ in range(weeks):
            play_week(r)
        note(r, f"the main menu after {weeks} weeks")
        save(r)
        quit_game(r)
    return play


def season(watch):
    def play(r):
        new_game(r, 1, "<right*2> <down*5>")
        weeks = 0
        while not r.seen("End of Season"):
            play_week(r, watch)
            weeks += 1
            if weeks == 20:
                save(r)
                note(r, "saved in mid-season")
        note(r, "the main menu of the next season")
        save(r)
        quit_game(r)
    return play


def help_sponsor_worm(r):
    new_game(r, 1, "<right> <down*3>")
    choose(r, "Help")
    note(r, "help page 1")
    for keys in ["<right>", "<right*2>", "<right*3>", "<left*2>", "<left*9>"]:
        r.say(keys)
    note(r, "help page 1 again after the pages were turned; the sponsor code follows")
    r.say("quillbarnacrest")
    note(r, "the sponsor's first message")
    until_menu(r)
    play_week(r)
    note(r, "the main menu after the first week with the sponsor")
    choose(r, "Finance")
    note(r, "the sponsorship on the finance screen")
    until_menu(r)
    choose(r, "League")
    r.say("<down> <up> plonk")
    note(r, "the worm game announced")
    # The worm game only looks for keys: the whole game is one line.
    r.say("<space> <wait:4000> / <wait:3000> \\ <wait:2500> / <wait:20000> <esc>")
    note(r, "after the worm game")
    until_menu(r)
    play_week(r)
    save(r)
    quit_game(r)


SCENARIOS = {
    "new_game_easy": (3, new_game_at(0, "", 2), "a new game at Easy with the first club; tables, fixtures, finance, two weeks"),
    "new_game_normal": (4, new_game_at(1, "<down*7>", 2), "a new game at Normal; tables, fixtures, finance, two weeks"),
    "new_game_hard": (5, new_game_at(2, "<right*3> <down*2>", 2), "a new game at Hard; tables, fixtures, finance, two weeks"),
    "new_game_impossible": (6, new_game_at(3, "<right*4> <down*19>", 2),
                            "a new game at Impossible with a random club; tables, fixtures, finance, two weeks"),
    "season_watched": (11, season(True), "a whole season at Normal with every match watched, saved at week 20 and at the end"),
    "help_sponsor_worm": (12, help_sponsor_worm, "the help pages turned, the sponsor code and its money, the worm game from the league table"),
}


def play_scenario(name, seed, exe):
    _, play, _ = SCENARIOS[name]
    with tempfile.TemporaryDirectory() as cwd:
        r = Run(exe, seed, cwd)
        r.notes = []
        try:
            play(r)
        except Ended:
            pass
        status = r.close()
        steps = [(r.lines, status, r.notes)]
        if hasattr(play, "load"):
            r2 = Run(exe, seed, cwd, load=True)
            r2.notes = []
            try:
                play.load(r2)
            except Ended:
                pass
            steps.append((r2.lines, r2.close(), r2.notes))
    return steps


def write_replay(name, seed, exe):
    steps = play_scenario(name, seed, exe)
    out = os.path.join(ROOT, "tests", "replays", name)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "seed"), "w") as f:
        f.write(f"{seed}\n")
    for (lines, status, notes), file in zip(steps, ["keys", "load.keys"]):
        with open(os.path.join(out, file), "w") as f:
            f.write(f"# {name}: {SCENARIOS[name][2]}\n")
            for n in notes:
                f.write(f"# {n}\n")
            for line in lines:
                f.write(line + "\n")
        print(f"{name} {file}: {len(lines)} lines, exit {status}")


def main():
    ap = argparse.ArgumentParser(description="writes the key files of recorded replays")
    ap.add_argument("names", nargs="+", help="replay names, or all")
    ap.add_argument("--seed", type=int, help="another seed than the replay's own")
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "pitchmore"))
    a = ap.parse_args()
    names = list(SCENARIOS) if a.names == ["all"] else a.names
    for name in names:
        write_replay(name, a.seed if a.seed is not None else SCENARIOS[name][0], a.exe)


if __name__ == "__main__":
    main()
