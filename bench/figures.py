"""A measured figure: its values over the runs, its target, and how it is shown."""

import os
import statistics
from dataclasses import dataclass, field


@dataclass
class Figure:
    name: str
    unit: str
    target: str = ""             # as shown in the table
    meets: object = None         # value -> bool, applied to the median
    digits: int = 1
    limit: float = None          # a target that is an upper bound: the bound, in place of meets
    why: str = ""                # what a miss comes from, for the report
    values: list = field(default_factory=list)

    def add(self, value):
        self.values.append(value)

    def median(self):
        return statistics.median(self.values)

    def verdict(self):
        if not self.values:
            return "not measured"
        if self.limit is not None:
            return "met" if self.median() <= self.limit else "missed"
        if self.meets is None:
            return ""
        return "met" if self.meets(self.median()) else "missed"

    def cells(self):
        if not self.values:
            return [self.name, "–", "–", "–", self.target, self.verdict()]
        fmt = f"{{:.{self.digits}f}} {self.unit}".rstrip()
        return [self.name, fmt.format(self.median()), fmt.format(min(self.values)),
                fmt.format(max(self.values)), self.target, self.verdict()]


HEADER = ["Measurement", "Median", "Min", "Max", "Target", ""]


def table(figures):
    """The figures as a Markdown table, one row each."""
    rows = [HEADER, ["---"] * len(HEADER)] + [f.cells() for f in figures]
    return "\n".join("| " + " | ".join(row) + " |" for row in rows)


def within(percent, nominal):
    return lambda value: abs(value - nominal) <= nominal * percent / 100


def write_section(path, begin, end, text):
    """Puts the text (which starts with begin and ends with end) in the file
    in place of the section there between the two, or at its end."""
    report = open(path).read() if os.path.exists(path) else "# Performance\n"
    if begin in report:
        before, rest = report.split(begin, 1)
        report = before + text + rest.split(end, 1)[1]
    else:
        report = report.rstrip("\n") + "\n\n" + text + "\n"
    with open(path, "w") as f:
        f.write(report)
