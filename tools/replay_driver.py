#!/usr/bin/env python3
# Writes the key files of the recorded replays (tests/replays/NAME/keys and
# load.keys) by playing the real program in lockstep: the program runs
# headless with its keys from a pipe and its screens into a FIFO; for each
# snapshot the driver answers with one line of the key language, as a manager
# at the keyboard would, and keeps the lines it typed, each with a comment on
# the screen it answers and what the keys do there. Run once when a replay is
# made; tools/record_replay.sh then records what the game does with the keys.
#   tools/replay_driver.py NAME...|all [--seed N] [--exe build/pitchmore]
#   tools/replay_driver.py --search NAME --seeds 1-40
# --search plays a replay's game with each seed and says which seeds reach
# what the replay is made for, without writing anything.
import argparse
import os
import re
import signal
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Main menu commands, in the order Left/Right walks them.
MENU = ["Squad", "Training", "Save", "General", "Finance", "League", "Play",
        "Bank", "Transfers", "Teams", "Fixtures", "Help", "Quit"]

# The difficulty dialog starts on Normal; Down walks Hard, Impossible and
# round to Easy.
DIFFICULTY_KEYS = {"Normal": "", "Hard": "<down*1>", "Impossible": "<down*2>", "Easy": "<down*3>"}

TRAINING_KINDS = ["Shooting Practice", "Five-A-Side", "Passing Practice", "Gym And Curcuit",
                  "Defense Practice", "Speed Work", "General Work"]
INTENSITIES = ["Light", "Medium", "Hard"]

# Texts that mark the events a replay may be made for.
MARKERS = ["End of Season", "You Have Been Promoted!!!", "You Have Been Relegated!!!", "You have been offered",
           "Do You Wish To Accept", "have decided to extend", "Only one Goalkeeper allowed", "CHEAT ENABLED",
           "WORM GAME ENABLED", "YOU HAVE BEEN SACKED", "A Player Has Come Up", "Has Been Accepted",
           "Has Been Rejected", "have made an offer of", "The Bank Will Loan You", "Currently Closed",
           "There Are No Training Days", "Is Injured!", "Congratulations"]

GRAPHICS = "▓▒░│┌┐└┘├┤┬┴┼─■►"


class Ended(Exception):
    pass


class Missed(Exception):
    """The game did not reach what the replay is made for (with this seed)."""


class Stuck(Exception):
    """No screen came after a line: the line typed nothing, or the game
    waits for something the driver does not know."""


def stuck(signum, frame):
    raise Stuck()


signal.signal(signal.SIGALRM, stuck)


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
        # The main menu starts on Squad, also for a game continued from its save.
        self.menu = 1
        self.snapshots = 0
        self.events = []
        self.notes = []
        self.seen_rows = []
        # (snapshot, user's goals, opponent's goals, venue) of every cup tie's final whistle.
        self.cup_ties = []
        # A replay's own answers for some screens, tried before the usual ones.
        self.extra = None
        # What a replay reached, for --search.
        self.summary = []
        self.club = None
        # The squad screen found no fit reserve for an injured player.
        self.need_player = False

    def send(self, line, why):
        self.lines.append((line, why))
        self.proc.stdin.write((line + "\n").encode())
        self.proc.stdin.flush()

    def next_screen(self):
        rows = []
        signal.alarm(30)
        while True:
            raw = self.screens.readline()
            if not raw:
                raise Ended()
            text = raw.decode("utf-8").rstrip("\n")
            if text == "\f":
                break
            rows.append(text)
        signal.alarm(0)
        self.rows = rows
        self.seen_rows.extend(rows)
        self.snapshots += 1
        for marker in MARKERS:
            if any(marker in row for row in rows):
                self.events.append((self.snapshots, marker))
        if match_screen(self) and self.has("Press any key", 25):
            m = match_line(self)
            if m and m[0].startswith("FA Cup"):
                self.cup_ties.append((self.snapshots, m[2], m[3], m[1]))
        return rows

    def seen(self, marker):
        return any(m == marker for _, m in self.events)

    def seen_last(self, marker):
        """The marker showed on the last few screens."""
        return any(m == marker and n >= self.snapshots - 3 for n, m in self.events)

    def say(self, line, why):
        """Types a line and returns the screen of the next blocking read."""
        self.send(line, why)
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


# Reading the screens.

def texts(r, first=2, last=24):
    """The words on rows first..last, frames and shading taken away, one
    string per run of text."""
    out = []
    for y in range(first, last + 1):
        plain = "".join(" " if c in GRAPHICS else c for c in r.row(y))
        out += [t for t in re.split(r"\s{2,}", plain.strip()) if t]
    return out


# Screens named by a text they show, where their first text would not say.
KNOWN = [("You have been given a", "the contract"), ("A Member Of Your Team", "the injury notice"),
         ("Advanced Season Ticket Sales", "the season ticket sales"), ("Only one Goalkeeper allowed", "the refusal"),
         ("Has Been Accepted", "the bid accepted"), ("Has Been Rejected", "the bid rejected"), ("Saving", "the save")]


def headline(r):
    for text, name in KNOWN:
        if r.has(text):
            return name
    words = texts(r)
    return words[0] if words else "a blank screen"


def at_main_menu(r):
    return "Squad" in r.row(1) and "Play" in r.row(1) and "Bank" in r.row(25) and "Quit" in r.row(25)


def squad_screen(r):
    return "T - Transfer" in r.row(1) and "Esc - Main Menu" in r.row(1)


def match_screen(r):
    return "Esc - Result" in r.row(1)


def match_line(r):
    """(competition, venue, user's goals, opponent's goals, opponent) of the
    match screen."""
    head = texts(r, 3, 3)
    m = re.search(r"(\S.*?) (\d+) - (\d+) (\S.*?)\s*│", r.row(5))
    if not m or len(head) < 2:
        return None
    return head[0], head[1], int(m.group(2)), int(m.group(3)), m.group(4)


def describe_match(r):
    m = match_line(r)
    if not m:
        return "the match"
    competition, venue, _, _, opponent = m
    return f"{competition}, {'at home to' if venue == 'Home' else 'away to'} {opponent}"


def describe_score(r):
    m = match_line(r)
    if not m:
        return "the final whistle"
    competition, _, us, them, opponent = m
    return f"the final whistle of {competition}: {us}-{them} against {opponent}"


def screen_name(r):
    """A name for a screen that is left with Esc."""
    top = r.row(1)
    if r.has("Weekly Balance"):
        return "the week's accounts"
    if "To View Other Results" in top:
        return f"the results of {headline(r)}"
    if "To View Other Divisions" in top:
        if any(re.search(r"\d - \d", r.row(y)) for y in range(9, 22)):
            return f"the week's results of {headline(r)}"
        if any(re.search(r"\S - \S", r.row(y)) for y in range(9, 22)):
            return f"the fixtures of {headline(r)}"
        return "the league table"
    if "Page Forward/Backward" in top:
        return "the help pages"
    if r.has("Work Out") and r.has(" - "):
        return "the training report"
    if r.has("Currently Closed"):
        return "the closed transfer market"
    if "Select Team" in top:
        return "the Teams menu"
    if "Teams Menu" in top:
        return f"the club details of {texts(r, 15, 15)[0] if texts(r, 15, 15) else 'a club'}"
    if r.has("Bank Loan") or r.has("Repayments"):
        return "the bank"
    if r.has("Chairmans View"):
        return "the General screen"
    return headline(r)


def answer_common(r, watch=False, accept=True):
    """(line, why) for a screen met in the course of a week, or None."""
    if r.has("eads or ", 11):
        if watch:
            return "h <enter>", f"coin toss for {describe_match(r)}: heads, Enter to kick off, watch it all"
        return "h <enter> <esc>", f"coin toss for {describe_match(r)}: heads, Enter, Esc to the result"
    if match_screen(r) and r.has("Press any key", 25):
        return "<space>", describe_score(r)
    if r.has("Press Any Key", 25) or r.has("Press any key", 25) or r.has("<Enter>", 25):
        return "<space>", f"{headline(r)}: a key"
    if r.has("Do You Really Want To Quit ?", 10):
        return "n", "the quit question: no"
    if r.has("(Y/N)", 20) or r.has("(Y/N)"):
        if r.has("You have been offered"):
            m = re.search(r"manager of : (\S.*?)\s*│", r.row(12))
            what = f"the offer to manage {m.group(1) if m else 'another club'}"
        elif r.has("have made an offer of"):
            what = f"{texts(r, 15, 15)[-1]} offer for {r.row(19).split('for ')[-1].split('│')[0].strip()}"
        else:
            what = headline(r)
        return ("y", f"{what}: yes") if accept else ("n", f"{what}: no")
    if r.has("Enter - select", 1) or r.has("Enter - Select", 1):
        return "<enter>", f"{headline(r)}: Enter"
    if r.has("Esc", 1):
        return "<esc>", f"{screen_name(r)}: Esc back"
    return None


def until_menu(r, watch=False, accept=True, on_squad=None):
    """Answers screens until the main menu shows (or the game ends). A
    replay's r.extra, if set, may answer a screen first."""
    while not at_main_menu(r):
        extra = r.extra(r) if r.extra else None
        if extra:
            line, why = extra
        elif squad_screen(r):
            line, why = on_squad(r) if on_squad else fix_injuries(r)
        else:
            answer = answer_common(r, watch, accept)
            if answer is None:
                dump(r)
                raise SystemExit("no answer for this screen")
            line, why = answer
        r.say(line, why)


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


def squad_size(r):
    return sum(1 for name, _, _ in squad_list(r) if name)


def fix_injuries(r):
    """On the squad screen: swaps each injured player of the eleven with a
    fit reserve (a goalkeeper for the goalkeeper, an outfield player for the
    others), then leaves. The cursor starts on shirt 1."""
    squad = squad_list(r)
    injured = [i for i in range(11) if squad[i][0] and squad[i][1] == "I"]
    if not injured:
        return "<esc>", "the squad screen: the eleven are fit, leave"
    i = injured[0]
    fit = [j for j in range(11, 20) if squad[j][0] and squad[j][1] not in "I "]
    keepers = sum(1 for k in range(11) if k != i and squad[k][1] == "G")
    pick = ([j for j in fit if (squad[j][1] == "G") == (i == 0)] or [j for j in fit if squad[j][1] != "G"] or
            [j for j in fit if keepers == 0])
    if not pick:
        r.need_player = True
        return "<esc>", f"the squad screen: {squad[i][0]} (slot {i + 1}) is injured and no reserve is fit; leave"
    j = pick[0]
    why = (f"the squad screen: {squad[i][0]} (slot {i + 1}) is injured; mark him, mark {squad[j][0]} "
           f"(slot {j + 1}) to swap them, cursor back to slot 1")
    if i == 0:
        return f"<enter> <down*{j}> <enter> <up*{j}>", why
    return f"<down*{i}> <enter> <down*{j - i}> <enter> <up*{j}>", why


# Commands of the main menu.

def choose(r, item, purpose=""):
    """From the main menu, picks a command by name."""
    target = MENU.index(item) + 1
    steps = (target - r.menu) % 13
    r.menu = target
    why = f"the main menu: {item}" + (f", {purpose}" if purpose else "")
    return r.say(f"<right*{steps}> <enter>" if steps else "<enter>", why)


def new_game(r, difficulty="Normal", club_moves=""):
    """Title, difficulty, club and contract up to the main menu."""
    r.send("<enter>", "the title: start")
    r.next_screen()
    keys = DIFFICULTY_KEYS[difficulty]
    r.say(f"{keys} <enter>" if keys else "<enter>", f"the difficulty dialog: {difficulty}")
    r.say(f"{club_moves} <enter>" if club_moves else "<enter>", f"the club list: {club_under(r, club_moves)}")
    until_menu(r)


def club_under(r, moves):
    """The club the cursor of the club list stands on after the moves."""
    c = sum(int(n or 1) for n in re.findall(r"<right(?:\*(\d+))?>", moves)) % 5
    y = sum(int(n or 1) for n in re.findall(r"<down(?:\*(\d+))?>", moves)) % 19
    entry = 19 * c + y + 1
    if entry > 92:
        return "Random, a club drawn at random"
    return r.row(y + 4)[16 * c:16 * c + 15].strip()


def save(r):
    choose(r, "Save", "the game is written to SAVEGAME.DAT")
    until_menu(r)


def play_week(r, watch=False, accept=True, on_squad=None):
    """One Play; it may end at the squad screen when a player of the eleven is
    injured (the week is then not played)."""
    choose(r, "Play")
    until_menu(r, watch, accept, on_squad)


def play_weeks_surely(r, n, watch=False, accept=True):
    """n weeks played, whatever the injuries."""
    for _ in range(n):
        while True:
            choose(r, "Play")
            injured = r.has("Is Injured!")
            until_menu(r, watch, accept)
            reinforce(r)
            if not injured:
                break


def reinforce(r):
    """When no reserve could stand in for an injured player: a player bought."""
    if not r.need_player:
        return
    r.need_player = False
    for position in "DMA":
        if bid(r, position, 1, 125, "a fit player is needed"):
            if r.seen_last("Has Been Accepted"):
                return
    raise Missed("no fit player to be had")


def quit_game(r):
    choose(r, "Quit")
    r.say("y", "the quit question: yes, the game ends")


def look(r, item, purpose=""):
    """A screen of the main menu that is only looked at."""
    choose(r, item, purpose)
    until_menu(r)


def train(r, kind, intensity):
    """One workout: kind 1..7, intensity 1..3."""
    choose(r, "Training", "a workout")
    if r.has("There Are No Training Days"):
        until_menu(r)
        return
    k = TRAINING_KINDS[kind - 1]
    r.say(f"<down*{kind - 1}> <enter>" if kind > 1 else "<enter>", f"the training menu: {k}")
    j = INTENSITIES[intensity - 1]
    r.say(f"<down*{intensity - 1}> <enter>" if intensity > 1 else "<enter>", f"the work-out menu: {j}")
    if not any(k in n for n in r.notes):
        note(r, f"the report of a {j} {k} workout")
    until_menu(r)


def market_list(r, position):
    """In the transfer market: the players of the position's list as (name,
    club)."""
    out = []
    for y in range(14, 24):
        row = r.row(y).ljust(80)
        if row[9] == position:
            out.append((row[11:26].strip(), row[29:44].strip()))
    return out


def offer_amount(r):
    m = re.search(r"£ (\d+)", r.row(19))
    return int(m.group(1)) if m else None


def bank_balance(r):
    """The bank balance of the main menu."""
    m = re.search(r"£ (-?\d+)", r.row(10))
    return int(m.group(1)) if m else None


def card_price(r):
    """The price on the transfer market's player card."""
    m = re.search(r"£ (\d+)", r.row(12))
    return int(m.group(1)) if m else None


def bid(r, position, n, percent, why):
    """From the main menu: a bid at about percent of his price for the n-th
    listed player of a position whom the bid can pay, or for the first such
    player after him. Returns True when the market was open."""
    balance = bank_balance(r)
    choose(r, "Transfers", why)
    if r.has("Currently Closed"):
        until_menu(r)
        return False
    tab = "AMDG".index(position)
    if tab:
        r.say(f"<right*{tab}>", f"the transfer market: the {['', 'midfielders', 'defenders', 'goalkeepers'][tab]}")
    players = market_list(r, position)
    if n > 1:
        r.say(f"<down*{n - 1}>", f"the transfer market: on to {players[n - 1][0]}")
    for _ in players:
        if card_price(r) * percent // 100 + 1000 < balance:
            break
        price = card_price(r)
        n = n % len(players) + 1
        r.say("<down>", f"the transfer market: {price} is too dear; on to {players[n - 1][0]}")
    else:
        r.say("<esc>", "the transfer market: nobody the club can pay for; Esc back")
        until_menu(r)
        return False
    name, club = players[n - 1]
    r.say("<enter>", f"the transfer market: bid for {name} of {club}")
    price = offer_amount(r)
    steps = max(1, abs(price * percent // 100 - price) // 1000 + 1)
    if percent >= 100:
        r.say(f"<up*{steps}> <enter>", f"the bid for {name}: up {steps} times 1000 from his price {price}, bid")
    else:
        r.say(f"<down*{steps}> <enter>", f"the bid for {name}: down {steps} times 1000 from his price {price}, bid")
    note(r, f"the bid for {name}: {'accepted' if r.has('Has Been Accepted') else 'rejected'}")
    until_menu(r)
    return True


def list_for_sale(r, slots):
    """On the squad screen from the main menu: the transfer flag of the given
    slots (from 1) switched."""
    choose(r, "Squad", "to list players for sale")
    at = 1
    for s in slots:
        name = squad_list(r)[s - 1][0]
        r.say(f"<down*{s - at}> t" if s > at else "t", f"the squad screen: to slot {s}, T lists {name} for sale")
        at = s
    if at > 1:
        r.say(f"<up*{at - 1}>", "the squad screen: the cursor back to slot 1")
    r.say("<esc>", "the squad screen: leave")
    until_menu(r)


# The replays. Each plays one game through the real screens; r.notes gathers
# what the replay covers and at which snapshot, for its key file's header.

def note(r, text):
    r.notes.append(f"snapshot {len(r.lines)}: {text}")


def new_game_at(difficulty, club_moves, weeks):
    def play(r):
        new_game(r, difficulty, club_moves)
        note(r, "the main menu of the new game")
        for item in ["League", "Fixtures", "Finance"]:
            look(r, item)
        for _ in range(weeks):
            play_week(r)
        note(r, f"the main menu after {weeks} weeks")
        save(r)
        quit_game(r)
    return play


def season_watched(r):
    new_game(r, "Hard", "<right*2> <down*5>")
    weeks = 0
    while not r.seen("End of Season"):
        play_week(r, True)
        weeks += 1
        if weeks == 20:
            save(r)
            note(r, "saved in mid-season")
    note(r, "the end of the season: last in the table, the manager is sacked")
    save(r)
    quit_game(r)


def help_sponsor_worm(r):
    new_game(r, "Hard", "<right> <down*3>")
    choose(r, "Help")
    note(r, "help page 1")
    for keys in ["<right>", "<right*2>", "<right*3>", "<left*2>", "<left*9>"]:
        r.say(keys, "the help pages: turned")
    note(r, "help page 1 again after the pages were turned; the sponsor code follows")
    r.say("quillbarnacrest", "the help pages: the sponsor code typed")
    note(r, "the sponsor's first message")
    until_menu(r)
    play_week(r)
    note(r, "the main menu after the first week with the sponsor")
    choose(r, "Finance")
    note(r, "the sponsorship on the finance screen")
    until_menu(r)
    choose(r, "League")
    r.say("<down> <up> plonk", "the league table: another division and back, then the worm game's word")
    note(r, "the worm game announced")
    # The worm game only looks for keys: the whole game is one line.
    r.say("<space> <wait:4000> / <wait:3000> \\ <wait:2500> / <wait:20000> <esc>",
          "the worm game: start, three turns, then Esc")
    note(r, "after the worm game")
    until_menu(r)
    play_week(r)
    save(r)
    quit_game(r)


def cup_replay(r):
    new_game(r, "Easy", "<right> <down*9>")
    plays = 0
    while True:
        plays += 1
        if plays > 30:
            raise Missed("no drawn cup tie")
        ties = len(r.cup_ties)
        play_weeks_surely(r, 1)
        if len(r.cup_ties) == ties:
            continue
        snap, us, them, venue = r.cup_ties[-1]
        if us == them:
            r.notes.append(f"snapshot {snap}: the cup tie drawn {us}-{them} ({venue}); it is replayed next week")
            continue
        if len(r.cup_ties) >= 2 and r.cup_ties[-2][1] == r.cup_ties[-2][2]:
            r.notes.append(f"snapshot {snap}: the replay decided {us}-{them} ({venue}), the round's results follow")
            break
        if us < them:
            raise Missed("knocked out of the cup without a draw")
    note(r, "the main menu after the replay: the league goes on")
    look(r, "Fixtures", "the league resumes")
    play_weeks_surely(r, 1)
    save(r)
    quit_game(r)


def user_club(r):
    """The user's club, from the league line of the main menu."""
    return r.row(5)[31:46].strip()


def final_position(r):
    """On the final league table: the user's position, or None."""
    for y in range(3, 23):
        row = r.row(y)
        if r.club and r.club in row:
            m = re.search(r"│\s*(\d+) ", row)
            if m:
                return int(m.group(1))
    return None


def ordinal(n):
    if n is None:
        return "not found"
    return f"{n}{'th' if 10 <= n % 100 <= 20 else {1: 'st', 2: 'nd', 3: 'rd'}.get(n % 10, 'th')}"


def season_end_watch(r):
    """Keeps the user's final position when the final table shows."""
    if r.has("End of Season"):
        r.season_end = True
    elif getattr(r, "season_end", False) and "To View Other Divisions" in r.row(1):
        r.season_end = False
        p = final_position(r)
        r.summary.append(f"finished {p}")
        r.notes.append(f"snapshot {len(r.lines)}: the final table, {r.club} {ordinal(p)}")
    return None


def play_season(r, weekly=None, accept=True):
    """Weeks to results until a season has ended; weekly(r, n) runs before
    the n-th Play."""
    r.extra = season_end_watch
    end = len([e for e in r.events if e[1] == "End of Season"])
    n = 0
    while len([e for e in r.events if e[1] == "End of Season"]) == end:
        n += 1
        if n > 70:
            raise Missed("the season does not end")
        if weekly:
            weekly(r, n)
            if not at_main_menu(r):
                return
        play_week(r, accept=accept)
        reinforce(r)
    r.extra = None


def season_promoted(r):
    new_game(r, "Easy", "<down*11>")
    r.club = user_club(r)
    play_season(r)
    if not r.seen("You Have Been Promoted!!!"):
        raise Missed("not promoted: " + ", ".join(r.summary))
    note(r, "the main menu of the next season, in Division Two")
    look(r, "League", "the new division")
    save(r)
    quit_game(r)


def season_sacked(r):
    new_game(r, "Normal", "<right*3> <down*12>")
    r.club = user_club(r)

    def weekly(r, n):
        # The sack ends the game before another save: the save file of the
        # replay is the one of week 40.
        if n == 40:
            save(r)
            note(r, "saved near the end of the season")
    play_season(r, weekly)


def sacked_from_16th_to_18th(r):
    if not r.seen("YOU HAVE BEEN SACKED"):
        raise Missed("not sacked: " + ", ".join(r.summary))
    if not any(x in r.summary for x in ["finished 16", "finished 17", "finished 18"]):
        raise Missed("sacked from the bottom two: " + ", ".join(r.summary))


season_sacked.check = sacked_from_16th_to_18th


def contract_taken(r):
    new_game(r, "Easy", "<right*2> <down*14>")
    r.club = user_club(r)
    play_season(r)
    note(r, "the main menu of the second season")
    r.club = user_club(r)
    play_season(r)
    if not r.seen("You have been offered"):
        raise Missed("no offer: " + ", ".join(r.summary))
    if r.seen("have decided to extend"):
        raise Missed("the offer was taken but the contract extended: " + ", ".join(r.summary))
    note(r, "the main menu at the new club")
    look(r, "Squad", "the new club's squad")
    look(r, "Finance", "the new club's money")
    play_weeks_surely(r, 2)
    save(r)
    quit_game(r)


def offer_taken(r):
    if r.seen("YOU HAVE BEEN SACKED"):
        raise Missed("sacked: " + ", ".join(r.summary))
    if not r.seen("You have been offered"):
        raise Missed("no offer: " + ", ".join(r.summary))


contract_taken.check = offer_taken


def cursor_slot(r):
    """On the squad screen: the slot (from 1) of the player on the card."""
    m = re.search(r"Name : (\S.*?)\s*│", r.row(3))
    names = [name for name, _, _ in squad_list(r)]
    return names.index(m.group(1)) + 1 if m and m.group(1) in names else None


def move_to(r, slot):
    at = cursor_slot(r)
    if slot == at:
        return ""
    return f"<down*{slot - at}>" if slot > at else f"<up*{at - slot}>"


def squad_swaps(r):
    new_game(r, "Normal", "<down*4>")
    play_weeks_surely(r, 1)
    bid(r, "G", 1, 120, "a second goalkeeper")
    if not r.seen("Has Been Accepted"):
        raise Missed("the goalkeeper was not bought")
    choose(r, "Squad", "the team")
    note(r, "the squad screen with the new goalkeeper among the reserves")
    squad = squad_list(r)
    last = squad_size(r)
    r.say("<up>", f"the squad screen: Up from slot 1 goes round to the last player, {squad[last - 1][0]}")
    r.say("<down>", "the squad screen: Down past the last player goes back to slot 1")
    r.say("<down*2> <enter>", f"the squad screen: slot 3, {squad[2][0]}, marked")
    note(r, "slot 3 marked for a swap")
    r.say("<down*10> <enter>", f"the squad screen: slot 13, {squad[12][0]}, swapped with slot 3")
    note(r, "slots 3 and 13 swapped")
    r.say("<enter>", f"the squad screen: slot 13, {squad[2][0]} now, marked")
    r.say("<enter>", "the squad screen: Enter on the marked slot itself changes nothing")
    squad = squad_list(r)
    keeper = max(i for i in range(11, 20) if squad[i][1] == "G") + 1
    r.say(f"{move_to(r, keeper)} <enter>", f"the squad screen: the new goalkeeper {squad[keeper - 1][0]} marked")
    r.say(f"{move_to(r, 5)} <enter>", f"the squad screen: swapped with slot 5, {squad[4][0]}")
    out = squad[4][0]
    r.say("<esc>", "the squad screen: Esc with two goalkeepers in the eleven")
    if not r.has("Only one Goalkeeper allowed", 25):
        raise Missed("no goalkeeper refusal")
    note(r, "the refusal: only one goalkeeper allowed")
    r.say("<enter>", "the refusal: Enter, the squad screen goes on")
    squad = squad_list(r)
    second = [i for i in range(1, 11) if squad[i][1] == "G"][0] + 1
    back = [n for n, _, _ in squad].index(out) + 1
    r.say(f"{move_to(r, second)} <enter>", f"the squad screen: the second goalkeeper {squad[second - 1][0]} "
          f"(slot {second}) marked")
    r.say(f"{move_to(r, back)} <enter>", f"the squad screen: swapped back with {out} (slot {back})")
    squad = squad_list(r)
    for slot in [12, 14]:
        r.say(f"{move_to(r, slot)} t", f"the squad screen: slot {slot}, T lists {squad[slot - 1][0]} for sale")
    r.say(f"{move_to(r, 13)} t", f"the squad screen: slot 13, T lists {squad[12][0]} for sale")
    r.say("t", f"the squad screen: T again takes {squad[12][0]} off the list")
    note(r, "two players listed for sale, marked with a star")
    r.say("<esc>", "the squad screen: Esc, the team is accepted")
    until_menu(r)
    play_weeks_surely(r, 3, accept=False)
    look(r, "Squad", "the listed players keep their star")
    save(r)
    quit_game(r)


def teams_menu(r):
    """The Teams menu: the first club's details and the next, then the
    user's own club."""
    choose(r, "Teams", "the other clubs")
    r.say("<enter>", f"the Teams menu: the details of {texts(r, 3, 3)[0]}")
    r.say("<down>", "the club details: the next club of the division")
    r.say("<esc>", "the club details: back to the Teams menu")
    for y in range(3, 23):
        row = r.row(y)
        if r.club in row:
            d = (row.index(r.club) - 7) // 16
            t = y - 2
            break
    else:
        raise Missed("the user's club is not in the Teams menu")
    # The cursor stands on the last club shown, the second of the Premier League.
    r.say(f"<down*{t - 2}> <right*{d}> <enter>", f"the Teams menu: the details of {r.club}, the user's club")
    note(r, "the user's own club in the Teams menu, with its squad")
    r.say("<esc>", "the club details: back to the Teams menu")
    r.say("<esc>", "the Teams menu: Esc back")


def load_continued(r):
    new_game(r, "Normal", "<right*4> <down*6>")
    r.club = user_club(r)
    play_weeks_surely(r, 3)
    train(r, 2, 2)
    note(r, "the main menu before the save")
    save(r)
    quit_game(r)


def load_continued_load(r):
    # With --load the game opens at the main menu, on Squad, and reads the
    # first line at once, before any snapshot.
    r.menu = MENU.index("Finance") + 1
    r.send("<right*4> <enter>", "the main menu of the continued game: Finance, the accounts as saved")
    r.next_screen()
    note(r, "the accounts of the continued game")
    until_menu(r)
    r.club = user_club(r)
    note(r, "the main menu of the game continued from its save")
    look(r, "League", "the table as saved")
    teams_menu(r)
    play_weeks_surely(r, 3)
    save(r)
    quit_game(r)


load_continued.load = load_continued_load


def season_managed(r):
    new_game(r, "Normal", "<right*4> <down*3>")
    r.club = user_club(r)
    bid(r, "A", 1, 120, "the market is closed in the first week")
    choose(r, "General", "youth policy and ground capacity")
    r.say("y <up*50>", "the General screen: Y, the youth policy up to its most, 5000 a week")
    r.say("<enter>", "the youth policy: Enter confirms it")
    r.say("c <up*20>", "the General screen: C, twenty steps of 100 places for 50000")
    r.say("<enter>", "the ground works: Enter orders them")
    note(r, "youth policy 5000 a week, ground capacity 10000")
    r.say("<esc>", "the General screen: Esc back")
    choose(r, "Bank", "a loan")
    note(r, "the bank's offer")
    r.say("y", "the bank's offer: yes")
    until_menu(r)
    for kind, intensity in [(1, 1), (4, 2), (7, 3)]:
        train(r, kind, intensity)
    look(r, "Training", "no days are left this week")
    list_for_sale(r, [14])

    def weekly(r, n):
        if n > 1 and n % 4 == 0:
            train(r, n // 4 % 7 + 1, 1)
        if n == 2:
            bid(r, "A", 1, 60, "a bid far below the price")
            bid(r, "M", 2, 120, "a bid well above the price")
            look(r, "Transfers", "closed again after a purchase")
        if n == 6:
            look(r, "Bank", "the loan being repaid")
        if n in (9, 16, 27) and squad_size_from_menu(r) < 18:
            bid(r, "ADM"[n % 3], 1, 125, "one more player for the squad")
        if n == 12 and squad_size_from_menu(r) > 15:
            list_for_sale(r, [15])
        if n == 24:
            choose(r, "General", "more ground works")
            r.say("c <up*8>", "the General screen: C, eight steps of 100 places for 20000")
            r.say("<enter>", "the ground works: Enter orders them")
            r.say("<esc>", "the General screen: Esc back")
    play_season(r, weekly)
    note(r, "the main menu of the next season")
    look(r, "Finance", "the season ticket money")
    save(r)
    quit_game(r)


def squad_size_from_menu(r):
    choose(r, "Squad", "to count the squad")
    n = squad_size(r)
    until_menu(r)
    return n


def managed_season_reached(r):
    for marker in ["A Player Has Come Up", "have made an offer of", "Has Been Accepted", "Has Been Rejected",
                   "The Bank Will Loan You", "There Are No Training Days"]:
        if not r.seen(marker):
            raise Missed(f"never saw {marker}: " + ", ".join(r.summary))
    if r.seen("YOU HAVE BEEN SACKED"):
        raise Missed("sacked: " + ", ".join(r.summary))


season_managed.check = managed_season_reached


SCENARIOS = {
    "new_game_normal": (3, new_game_at("Normal", "", 2),
                        "a new game at Normal with the first club; tables, fixtures, finance, two weeks"),
    "new_game_hard": (4, new_game_at("Hard", "<down*7>", 2), "a new game at Hard; tables, fixtures, finance, two weeks"),
    "new_game_impossible": (5, new_game_at("Impossible", "<right*3> <down*2>", 2),
                            "a new game at Impossible; tables, fixtures, finance, two weeks"),
    "new_game_easy": (6, new_game_at("Easy", "<right*4> <down*19>", 2),
                      "a new game at Easy with a club of the last column; tables, fixtures, finance, two weeks"),
    "season_watched": (11, season_watched,
                       "a whole season at Hard with every match watched, saved at week 20; last in the table, "
                       "the manager is sacked at the end"),
    "help_sponsor_worm": (12, help_sponsor_worm,
                          "the help pages turned, the sponsor code and its money, the worm game from the league table"),
    "cup_replay": (15, cup_replay, "a cup tie drawn and replayed the next week at the other ground"),
    "season_promoted": (2, season_promoted, "a season at Easy sent to results, ending in promotion"),
    "season_sacked": (21, season_sacked, "a season at Normal sent to results, saved near its end; 16th, the manager is sacked"),
    "squad_swaps": (3, squad_swaps, "the squad screen: cursor round the list, swaps, a swap with itself, the "
                    "goalkeeper refusal, the transfer flag on and off; offers for the listed players declined"),
    "load_continued": (2, load_continued, "three weeks and a workout, saved; continued with --load: the accounts, "
                       "the table and the Teams menu as saved, three more weeks"),
    "season_managed": (3, season_managed, "a season at Normal sent to results with workouts, bids "
                       "rejected and accepted, players sold, a loan, the youth policy and ground works"),
    "contract_taken": (6, contract_taken, "two seasons at Easy; when the contract ends another club's offer is taken"),
}


# Texts each replay must show somewhere in its screens (the second list for
# the run with --load), written into its key file as "# shows:" lines; the
# replay test checks them, so a re-recorded replay still reaches what it is
# made for.
NEW_GAME_SHOWS = ["You have been given a 2 year contract", "Pd  Wn  Dn  Lt  Gf  Ga  Ps", "Weekly Balance",
                  "Heads or Tails ?"]
SHOWS = {
    "new_game_normal": (NEW_GAME_SHOWS, []),
    "new_game_hard": (NEW_GAME_SHOWS, []),
    "new_game_impossible": (NEW_GAME_SHOWS, []),
    "new_game_easy": (NEW_GAME_SHOWS, []),
    "season_watched": (["End of Season", "YOU HAVE BEEN SACKED!!!!!!", "Saving"], []),
    "help_sponsor_worm": (["Page 1 of 5", "Page 5 of 5", "CHEAT ENABLED - You Have Found A Wealthy Sponsor!!",
                           "Will Be Deposited In Your Account Every Week!!", "Sponsorship :    250000",
                           "WORM GAME ENABLED"], []),
    "cup_replay": (["FA Cup - Round 1                  Away", "FA Cup - Round 1                  Home",
                    "To View Other Results"], []),
    "season_promoted": (["End of Season", "Congratulations", "You Have Been Promoted!!!", "Division Two"], []),
    "season_sacked": (["End of Season", " 16 Ravensholt Town", "YOU HAVE BEEN SACKED!!!!!!"], []),
    "squad_swaps": (["Has Been Accepted", "►", "Only one Goalkeeper allowed, <Enter>", "A*│",
                     "have made an offer of"], []),
    "load_continued": (["Saving"], ["Select Team", "Teams Menu", "Saving"]),
    "season_managed": (["Currently Closed", "Improvements:", "The Bank Will Loan You", "responded",
                        "There Are No Training Days", "Has Been Rejected", "Has Been Accepted",
                        "have made an offer of", "Loans :    200000", "Your Current Loan Is £ 200000",
                        "More Repayments Of £ 5500", "Transfer Fees :     81000", "A Player Has Come Up",
                        "End of Season", "Advanced Season Ticket Sales"], []),
    "contract_taken": (["You Have Been Promoted!!!", "has ended.", "You have been offered a",
                        "Do You Wish To Accept (Y/N) ?", "as the manager of : Orrington City"], []),
}


def play_scenario(name, seed, exe):
    _, play, _ = SCENARIOS[name]
    with tempfile.TemporaryDirectory() as cwd:
        r = Run(exe, seed, cwd)
        try:
            play(r)
        except Ended:
            pass
        except Missed as e:
            e.run = r
            r.close()
            raise
        except Stuck:
            dump(r)
            raise SystemExit(f"{name}: no screen after the line {r.lines[-1]}")
        status = r.close()
        if hasattr(play, "check"):
            play.check(r)
        steps = [(r, status)]
        if hasattr(play, "load"):
            r2 = Run(exe, seed, cwd, load=True)
            try:
                play.load(r2)
            except Ended:
                pass
            steps.append((r2, r2.close()))
    return steps


# Events noted in a key file's header wherever they show.
EVENT_NOTES = {"A Player Has Come Up": "a youth player comes up", "There Are No Training Days": "no training days left",
               "Currently Closed": "the transfer market is closed",
               "Only one Goalkeeper allowed": "the goalkeeper refusal", "End of Season": "the end of the season",
               "You Have Been Promoted!!!": "promoted", "You Have Been Relegated!!!": "relegated",
               "YOU HAVE BEEN SACKED": "the manager is sacked", "You have been offered": "a contract offer",
               "have decided to extend": "the contract is extended"}


def header_notes(r):
    notes = [(int(n.split(":")[0].split()[1]), n.split(": ", 1)[1]) for n in r.notes]
    last = {}
    for snap, marker in r.events:
        if marker == "have made an offer of":
            answer = r.lines[snap][0] if snap < len(r.lines) else ""
            notes.append((snap, "an offer for a listed player, " + ("accepted" if answer == "y" else "declined")))
        elif marker in EVENT_NOTES and last.get(marker) != snap - 1:
            notes.append((snap, EVENT_NOTES[marker]))
        last[marker] = snap
    return [f"snapshot {snap}: {text}" for snap, text in sorted(notes, key=lambda n: n[0])]


def write_keys(path, title, r, shows=()):
    width = min(48, max(len(line) for line, _ in r.lines) + 2)
    with open(path, "w") as f:
        f.write(f"# {title}\n")
        for n in header_notes(r):
            f.write(f"# {n}\n")
        for text in shows:
            f.write(f"# shows: {text}\n")
        f.write("# Each line is typed when the game waits for a key; after it the comment says\n"
                "# which screen it answers and what it does there.\n")
        for line, why in r.lines:
            f.write(f"{line.ljust(width)}# {why}\n")


def write_replay(name, seed, exe):
    try:
        steps = play_scenario(name, seed, exe)
    except Missed as e:
        r = getattr(e, "run", None)
        if r:
            write_keys(f"/tmp/{name}.keys", f"{name}: missed ({e})", r)
            dump(r)
        raise SystemExit(f"{name}: missed ({e}); the keys so far are in /tmp/{name}.keys")
    out = os.path.join(ROOT, "tests", "replays", name)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "seed"), "w") as f:
        f.write(f"{seed}\n")
    for (r, status), file, shows in zip(steps, ["keys", "load.keys"], SHOWS[name]):
        missing = [text for text in shows if not any(text in row for row in r.seen_rows)]
        if missing:
            raise SystemExit(f"{name} {file}: never shows {missing}")
        title = f"{name}: {SCENARIOS[name][2]}" + (" (the second run, with --load)" if file == "load.keys" else "")
        write_keys(os.path.join(out, file), title, r, shows)
        print(f"{name} {file}: {len(r.lines)} lines, exit {status}")


def search(name, seeds, exe):
    for seed in seeds:
        try:
            steps = play_scenario(name, seed, exe)
            r, status = steps[-1]
            events = sorted({m for step, _ in steps for _, m in step.events})
            print(f"seed {seed}: reached, exit {status}, {len(r.lines)} lines; {', '.join(r.summary + events)}",
                  flush=True)
        except Missed as e:
            print(f"seed {seed}: missed ({e})", flush=True)


def seed_range(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


def main():
    ap = argparse.ArgumentParser(description="writes the key files of recorded replays")
    ap.add_argument("names", nargs="*", help="replay names, or all")
    ap.add_argument("--seed", type=int, help="another seed than the replay's own")
    ap.add_argument("--search", help="a replay whose game is tried with each of --seeds")
    ap.add_argument("--seeds", default="1-30")
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "pitchmore"))
    a = ap.parse_args()
    if a.search:
        search(a.search, seed_range(a.seeds), a.exe)
        return
    names = list(SCENARIOS) if a.names == ["all"] else a.names
    for name in names:
        write_replay(name, a.seed if a.seed is not None else SCENARIOS[name][0], a.exe)


if __name__ == "__main__":
    main()
