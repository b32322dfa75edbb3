#!/usr/bin/env python3
"""The built-in games of games.ini, for the scripts; cmake/Games.cmake reads the same
file for the build and works out the same derived fields.

As a module: `games.load()` gives a Game per section, in the list's order, and
`games.other_game_wheels()` an OtherGameWheel per wheel of the section
[other-game-wheels], the bundled wheels of games no built-in program serves, and
`games.game_presets()` a GamePreset per game of [game-presets], the list the page offers,
and `games.tiered_game_presets()` its games with a bonus or a second pool and their tiers.
As a command: `scripts/games.py FIELD...` prints, a line per game, the fields asked for
apart by tabs (a list field's items apart by blanks), for shell scripts:

    scripts/games.py program window_example
    sysproof    wheel-7of39-14numbers-4if6.txt
    sysproof6   wheel-6of60-12numbers-4if6.txt

and `scripts/games.py --other-game-wheels FIELD...` the same, a line per such wheel:

    scripts/games.py --other-game-wheels label example
    6/49        wheel-6of49-12numbers-4if6.txt
"""

import configparser
import re
import sys
from dataclasses import dataclass
from pathlib import Path

GAME_LIST = Path(__file__).resolve().parent.parent / "games.ini"
WHEEL = re.compile(r"^(\d+)numbers-(\d+)if(\d+)$")
# The sections that are no game: the costs of the run-time games' engines, and the wheels
# of other games, for sysproof-any.
RUN_TIME_ENGINES = "run-time-engines"
OTHER_GAME_WHEELS = "other-game-wheels"
GAME_PRESETS = "game-presets"
GAME_PRESET = re.compile(r"^(\d+)/(\d+)$")
TIERED_PRESET = re.compile(r"^prizes_(\d+)of(\d+)_(\d+)(of(\d+))?$")
OTHER_GAME_WHEEL = re.compile(r"^(\d+)of(\d+)-((\d+)numbers-(\d+)if(\d+))(:spread)?$")


@dataclass
class Game:
    program: str
    pick: int
    pool: int
    example_lines: list
    estimate_rates: list
    fast_engine_costs: list  # per pass: (line serial, line shared, subset) seconds
    full_wheel: int
    covering_wheels: list  # (name, count of numbers, floor, drawn)
    window_wheel: str
    banner_top: tuple
    banner_bottom: tuple
    banner_grid: tuple  # columns, rows
    banner_digit_scale: int
    bench_workloads: dict  # name: how
    bench_checked: list
    bench_costs: list

    @property
    def tag(self):
        return f"{self.pick}of{self.pool}"

    @property
    def profile(self):
        return f"Lotto{self.tag}"

    @property
    def label(self):
        return f"{self.pick}/{self.pool}"

    @property
    def passes(self):
        return [self.pick, self.pick - 1, self.pick - 2]

    @property
    def packaged_example(self):
        return f"wheel-{self.tag}-{self.full_wheel}numbers.txt"

    @property
    def window_example(self):
        return f"wheel-{self.tag}-{self.window_wheel}.txt"

    @property
    def examples(self):
        return ([f"example-{self.tag}.txt", self.packaged_example] +
                [f"wheel-{self.tag}-{name}.txt" for name, *_ in self.covering_wheels])

    def bench_file(self, name):
        return f"{self.tag}-{name}.txt"


@dataclass
class OtherGameWheel:
    pick: int
    pool: int
    name: str  # NnumbersFifD
    count: int  # of the numbers the wheel uses
    floor: int  # at least this many hits on some line
    drawn: int  # whenever this many of its numbers are drawn
    spread: bool  # its numbers spread over the pool, not 1..count

    @property
    def tag(self):
        return f"{self.pick}of{self.pool}"

    @property
    def label(self):
        return f"{self.pick}/{self.pool}"

    @property
    def example(self):
        return f"wheel-{self.tag}-{self.name}.txt"

    @property
    def numbers(self):
        if self.spread:
            return [round(self.pool * n / self.count) for n in range(1, self.count + 1)]
        return list(range(1, self.count + 1))


def _numbers(text):
    return tuple(int(value) for value in text.split())


def _game(program, fields):
    def field(name):
        if name not in fields:
            sys.exit(f"{GAME_LIST}: the game {program} has no {name}")
        return fields[name]

    wheels = []
    for name in field("covering_wheels").split():
        match = WHEEL.match(name)
        if not match:
            sys.exit(f"{GAME_LIST}: {program}: a covering wheel is NnumbersFifD, not {name}")
        wheels.append((name, int(match[1]), int(match[2]), int(match[3])))
    costs = [tuple(float(value) for value in one.split())
             for one in field("fast_engine_costs").split(",")]
    if len(costs) != 3 or any(len(one) != 3 for one in costs):
        sys.exit(f"{GAME_LIST}: {program}: three costs for each of three passes")
    return Game(
        program=program,
        pick=int(field("pick")),
        pool=int(field("pool")),
        example_lines=field("example_lines").split(),
        estimate_rates=[float(value) for value in field("estimate_rates").split()],
        fast_engine_costs=costs,
        full_wheel=int(field("full_wheel")),
        covering_wheels=wheels,
        window_wheel=field("window_wheel"),
        banner_top=_numbers(field("banner_top")),
        banner_bottom=_numbers(field("banner_bottom")),
        banner_grid=_numbers(field("banner_grid")),
        banner_digit_scale=int(field("banner_digit_scale")),
        bench_workloads=dict(item.split(":", 1) for item in field("bench_workloads").split()),
        bench_checked=field("bench_checked").split(),
        bench_costs=field("bench_costs").split(),
    )


def _parser(path):
    parser = configparser.ConfigParser(interpolation=None)
    with open(path, encoding="utf-8") as text:
        parser.read_file(text)
    return parser


def load(path=GAME_LIST):
    parser = _parser(path)
    return [_game(program, dict(parser[program])) for program in parser.sections()
            if program not in (RUN_TIME_ENGINES, OTHER_GAME_WHEELS, GAME_PRESETS)]


def run_time_engine_costs(path=GAME_LIST):
    """Per pick size 3..7, the run-time engines' costs of the passes from the pick down."""
    fields = dict(_parser(path)[RUN_TIME_ENGINES])
    costs = {}
    for pick in range(3, 8):
        name = f"fast_engine_costs_{pick}"
        if name not in fields:
            sys.exit(f"{path}: [{RUN_TIME_ENGINES}] has no {name}")
        costs[pick] = [tuple(float(value) for value in one.split())
                       for one in fields[name].split(",")]
        if len(costs[pick]) != min(3, pick - 1) or any(len(one) != 3 for one in costs[pick]):
            sys.exit(f"{path}: {name}: three costs for each of {min(3, pick - 1)} passes")
    return costs


def other_game_wheels(path=GAME_LIST):
    parser = _parser(path)
    if not parser.has_option(OTHER_GAME_WHEELS, "wheels"):
        sys.exit(f"{path}: [{OTHER_GAME_WHEELS}] has no wheels")
    wheels = []
    for item in parser[OTHER_GAME_WHEELS]["wheels"].split():
        match = OTHER_GAME_WHEEL.match(item)
        if not match:
            sys.exit(f"{path}: [{OTHER_GAME_WHEELS}]: a wheel is KofN-CnumbersFifD, "
                     f"or that and :spread, not {item}")
        wheels.append(OtherGameWheel(
            pick=int(match[1]), pool=int(match[2]), name=match[3], count=int(match[4]),
            floor=int(match[5]), drawn=int(match[6]), spread=match[7] is not None))
    return wheels


@dataclass
class GamePreset:
    pick: int
    pool: int

    @property
    def label(self):
        return f"{self.pick}/{self.pool}"

    @property
    def words(self):
        return f"{self.pick} of {self.pool}"


def game_presets(path=GAME_LIST):
    """The games a player picks from a list, in the list's order."""
    parser = _parser(path)
    if not parser.has_option(GAME_PRESETS, "games"):
        sys.exit(f"{path}: [{GAME_PRESETS}] has no games")
    presets = []
    for item in parser[GAME_PRESETS]["games"].split():
        match = GAME_PRESET.match(item)
        if not match:
            sys.exit(f"{path}: [{GAME_PRESETS}]: a game is K/N, not {item}")
        presets.append(GamePreset(pick=int(match[1]), pool=int(match[2])))
    return presets


@dataclass
class TieredGamePreset:
    game: str  # as --game spells it: K/N+B or K/N+B/M
    prizes: str  # the tiers best first, as --prizes takes them

    @property
    def label(self):
        return self.game

    @property
    def words(self):
        """"6 of 59 + 1 bonus", "5 of 50 + 2 of 12": a player's words for the game."""
        main, _, extras = self.game.partition("+")
        pick, pool = main.split("/")
        if "/" in extras:
            count, second = extras.split("/")
            return f"{pick} of {pool} + {count} of {second}"
        return f"{pick} of {pool} + {extras} bonus"


def tiered_game_presets(path=GAME_LIST):
    """The games of [game-presets] with a bonus or a second pool and their prize tiers,
    in the list's order (prizes_KofN_B, prizes_KofN_BofM)."""
    parser = _parser(path)
    presets = []
    for key, value in parser[GAME_PRESETS].items():
        if not key.startswith("prizes_"):
            continue
        match = TIERED_PRESET.match(key)
        if not match:
            sys.exit(f"{path}: [{GAME_PRESETS}]: a game with prizes is prizes_KofN_B or "
                     f"prizes_KofN_BofM, not {key}")
        game = f"{match[1]}/{match[2]}+{match[3]}"
        if match[5]:
            game += f"/{match[5]}"
        presets.append(TieredGamePreset(game=game, prizes=value.strip()))
    return presets


def main(fields):
    rows = load
    if fields[:1] == ["--other-game-wheels"]:
        rows = other_game_wheels
        fields = fields[1:]
    if not fields:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for row in rows():
        values = []
        for name in fields:
            if not hasattr(row, name):
                print(f"games.py: no field {name}", file=sys.stderr)
                return 2
            value = getattr(row, name)
            if isinstance(value, (list, tuple)):
                value = " ".join(str(item) for item in value)
            values.append(str(value))
        print("\t".join(values))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
