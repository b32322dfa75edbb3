#!/usr/bin/env python3
"""The built-in games of games.ini, for the scripts; cmake/Games.cmake reads the same
file for the build and works out the same derived fields.

As a module: `games.load()` gives a Game per section, in the list's order.
As a command: `scripts/games.py FIELD...` prints, a line per game, the fields asked for
apart by tabs (a list field's items apart by blanks), for shell scripts:

    scripts/games.py program window_example
    sysproof    wheel-7of39-14numbers-4if6.txt
    sysproof6   wheel-6of60-12numbers-4if6.txt
"""

import configparser
import re
import sys
from dataclasses import dataclass
from pathlib import Path

GAME_LIST = Path(__file__).resolve().parent.parent / "games.ini"
# The section that is no game: the costs of the run-time games' engines.
RUN_TIME_ENGINES = "run-time-engines"
WHEEL = re.compile(r"^(\d+)numbers-(\d+)if(\d+)$")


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
            if program != RUN_TIME_ENGINES]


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


def main(fields):
    if not fields:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for game in load():
        values = []
        for name in fields:
            if not hasattr(game, name):
                print(f"games.py: no field {name}", file=sys.stderr)
                return 2
            value = getattr(game, name)
            if isinstance(value, (list, tuple)):
                value = " ".join(str(item) for item in value)
            values.append(str(value))
        print("\t".join(values))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
