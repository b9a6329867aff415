#!/usr/bin/python3
"""Checks that a user's paper says what each field of the window holds, in
the words of the one text the build makes them from:

    fields_test.py FIELDS PAPER

FIELDS is packaging/fields.txt; PAPER is the Windows README.txt (UTF-8,
with its byte order mark, CR LF line ends) or a manual page (NAME.1 or
NAME.1.gz), which is read as man shows it. For each field, its label and
its meaning must stand in the paper, then its whole paragraph, however the
paper breaks its lines.
"""

import os
import re
import subprocess
import sys
import unittest

FIELDS, PAPER = sys.argv[1:3] if len(sys.argv) >= 3 else (None, None)


def words(text):
    """The text with its spaces and line breaks one space each, and the
    minus signs a manual page prints as U+2212 hyphens again."""
    return re.sub(r"\s+", " ", text.replace("\u2212", "-")).strip()


def entries(text):
    for entry in re.split(r"\n\s*\n", text.strip()):
        head, paragraph = entry.split("\n", 1)
        label, meaning = head.split("|")
        yield label, meaning, words(paragraph)


def paper_text(path):
    if re.search(r"\.1(\.gz)?$", path):
        env = dict(os.environ, MANWIDTH="2000", LC_ALL="C.UTF-8")
        env.pop("MAN_KEEP_FORMATTING", None)
        return subprocess.run(["man", "-E", "UTF-8", "-l", path], env=env, check=True,
                              capture_output=True, text=True).stdout
    with open(path, "rb") as file:
        data = file.read()
    if not data.startswith(b"\xef\xbb\xbf"):
        raise AssertionError(f"{path} does not begin with a UTF-8 byte order mark")
    return data[3:].decode("utf-8")


class FieldsTest(unittest.TestCase):
    def test_each_field_is_described(self):
        with open(FIELDS, encoding="utf-8") as file:
            fields = list(entries(file.read()))
        self.assertEqual([label for label, _, _ in fields],
                         ["Параметр А", "Номер Итерации", "Погрешность", "Корень уравнения"])
        paper = words(paper_text(PAPER))
        for label, meaning, paragraph in fields:
            with self.subTest(label=label):
                self.assertIn(label, paper)
                self.assertIn(f"({meaning})", paper)
                self.assertIn(paragraph, paper)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
