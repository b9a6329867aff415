#!/usr/bin/python3
"""The web page end to end in a browser engine: Chromium, Firefox or
WebKitGTK (browsers.py); the folder served on 127.0.0.1 from this test, and
the single file from disk.

    page_test.py --engine ENGINE --site DIR --single FILE --form FORM.ui
                 --run-table TABLE.tsv [--screenshots DIR] [--results FILE]
                 [TEST CLASS OR METHOD]...

The form file (read by tests/form_geometry) and the table of Run presses
are the expectations: positions, captions and tab order come from the .ui,
digits and messages from the table the desktop build wrote. Screenshots go
to the folder --screenshots names, each named after its engine; --results
gets one line of JSON: the engine's version and the tests run, passed and
not run here, with why.
"""

import argparse
import json

import functools
import http.server
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import xml.etree.ElementTree as ElementTree

from selenium.common.exceptions import ElementClickInterceptedException, ElementNotInteractableException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

import browsers
from browsers import press_keys

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
# What the command line names (main); the defaults are the web preset's.
ENGINE = "chromium"
SITE = ROOT / "build" / "web" / "web" / "site"
SINGLE = SITE / "index.html"
FORM = ROOT / "ui" / "main_window.ui"
RUN_TABLE = ROOT / "tests" / "core" / "data" / "run_presses.tsv"
SCREENSHOTS = None
# How the build remakes the folder (web/make_site.cmake), for the update
# test, and where the tests write what the web stage prints; from
# tests/web/CMakeLists.txt.
BUILD = {key: os.environ.get("NEWTON_WEB_" + key) for key in
         ("CMAKE", "MAKE_SITE", "SW_IN", "PAGE", "CACHED", "REPORTS")}
AXE = ROOT / "tests" / "web" / "audit" / "node_modules" / "axe-core" / "axe.min.js"
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]


def report(line):
    """A line the web stage prints: to the test's output, and to the stage's
    report file of the engine where the test is run by ctest."""
    print(line, file=sys.stderr)
    if BUILD["REPORTS"]:
        path = pathlib.Path(BUILD["REPORTS"]) / f"axe-core-{ENGINE}.txt"
        with open(path, "w", encoding="utf-8") as out:
            out.write(line + "\n")


def not_here(test, why, *engines):
    """Skips the test in the engines named, saying why it is not checked
    there."""
    if ENGINE in engines:
        test.skipTest(f"not checked in {ENGINE}: {why}")


def screenshot_path(name):
    """Where a screenshot of this engine goes, or None where none is asked."""
    if SCREENSHOTS is None:
        return None
    SCREENSHOTS.mkdir(parents=True, exist_ok=True)
    return SCREENSHOTS / f"{ENGINE}-{name}.png"

EDITS = ["Edit1", "Edit2", "Edit3", "Edit4"]
# The fonts the page names and this machine has (fonts-dejavu-core): the
# designed "MS Sans Serif" is not installed here, and the test checks that
# the stand-in is the one it expects rather than whatever else is there.
PINNED_FONT = "DejaVu Sans"


def read_form():
    """The form as tests/form_geometry reads the .ui file: each control's
    class, designed rectangle, text, font size in points and buddy; the tab
    order."""
    form = json.loads(subprocess.run(
        [sys.executable, str(ROOT / "tests" / "form_geometry"), "--json", str(FORM)],
        check=True, capture_output=True, text=True, encoding="utf-8").stdout)
    controls = {name: {**c, "rect": tuple(c["rect"])} for name, c in form["controls"].items()}
    return form["caption"], form["points"], controls, form["tab_order"]


def read_xpm(path):
    """The icon's drawing: rows of (red, green, blue), as the XPM gives them."""
    strings = re.findall(r'"([^"]*)"', path.read_text(encoding="ascii"))
    width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        value = line[per_pixel:].split()[-1].lstrip("#")
        palette[line[:per_pixel]] = tuple(bytes.fromhex(value))
    return [[palette[row[i:i + per_pixel]] for i in range(0, width * per_pixel, per_pixel)]
            for row in strings[1 + colours:1 + colours + height]]


def unescape(text):
    """A column of the table: bytes outside printable ASCII are \\xHH."""
    out = bytearray()
    i = 0
    while i < len(text):
        if text[i] == "\\":
            out.append(int(text[i + 2:i + 4], 16))
            i += 4
        else:
            out += text[i].encode()
            i += 1
    return bytes(out)


def read_run_table():
    rows = []
    for line in RUN_TABLE.read_text(encoding="ascii").splitlines():
        columns = line.split("\t")
        name, root, parameter, counter, separator, outcome = columns[:6]
        fields = [unescape(c) for c in (parameter, counter, root)]
        try:
            texts = [f.decode("utf-8") for f in fields]
            separator = unescape(separator).decode("utf-8")
        except UnicodeDecodeError:
            continue  # a field of the browser holds Unicode text only
        # A text field of the browser holds no line breaks.
        if any("\n" in t or "\r" in t for t in texts):
            continue
        row = {"name": name, "edit1": texts[0], "edit2": texts[1], "edit4": texts[2],
               "separator": separator, "ok": outcome == "ok"}
        if row["ok"]:
            row["results"] = [unescape(c).decode("utf-8") for c in columns[6:9]]
        else:
            row["message"] = unescape(columns[7]).decode("utf-8", "replace")
        rows.append(row)
    return rows


def box_text(message):
    """The full-stop rule, as the desktop boxes apply it."""
    if message and message.encode("utf-8")[-1] > ord("."):
        return message + "."
    return message


# The content policy a common server sends, which docs/web.md gives; the page
# works under it.
SERVER_POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self';"
                 " img-src 'self'; object-src 'none'; base-uri 'none'")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """A static server as most are: Last-Modified from the files' times, no
    Cache-Control; the server's content policy."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    policy = SERVER_POLICY

    def end_headers(self):
        self.send_header("Content-Security-Policy", self.policy)
        super().end_headers()

    def log_message(self, *args):
        pass


class Server:
    """The folder on 127.0.0.1, on a port of its own, until stopped."""

    def __init__(self, port=0, directory=None, policy=SERVER_POLICY):
        handler = functools.partial(type("Handler", (QuietHandler,), {"policy": policy}),
                                    directory=str(directory or SITE))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


VERSIONS = set()


def launch(language="en-US"):
    driver = browsers.launch(ENGINE, language)
    VERSIONS.add(browsers.version(driver))
    return driver


close = browsers.close


def shown_text(driver, name):
    """The element's text as drawn (WebKit's driver gives no text of an
    element a user cannot select, as the captions are)."""
    return driver.execute_script("return document.getElementById(arguments[0]).innerText"
                                 ".replace(/\\n+$/, '')", name)


def wait_ready(driver):
    WebDriverWait(driver, 20).until(
        lambda d: d.execute_script("return document.querySelector('.form').dataset.ready === ''"))


# Runs table rows through the page as a user would: types the texts, presses
# Run, and reads the fields or the open box, which it closes.
RUN_ROWS = """
const rows = arguments[0];
const results = [];
for (const row of rows) {
  const edit = (name) => document.getElementById(name);
  edit('Edit1').value = row.edit1;
  edit('Edit2').value = row.edit2;
  edit('Edit3').value = '';
  edit('Edit4').value = row.edit4;
  document.getElementById('Button1').click();
  const box = document.getElementById('ErrorBox');
  const result = {open: document.querySelectorAll('dialog[open]').length,
                  fields: ['Edit4', 'Edit2', 'Edit3', 'Edit1'].map((n) => edit(n).value),
                  text: document.getElementById('ErrorBox-text').textContent,
                  caption: document.getElementById('ErrorBox-caption').textContent};
  if (box.open) box.close();
  results.push(result);
}
return results;
"""


# Each text of the page as drawn, with its colour and the colour behind it
# (the first ancestor's opaque background), and their contrast ratio.
CONTRASTS = """
const rgb = (c) => { const m = c.match(/[\\d.]+/g).map(Number); return m.length > 3 && m[3] === 0 ? null : m; };
const lum = ([r, g, b]) => [r, g, b].map((v) => { v /= 255;
  return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; })
  .reduce((s, v, i) => s + v * [0.2126, 0.7152, 0.0722][i], 0);
const out = [];
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const e = node.parentElement;
  if (!node.textContent.trim() || !e.getClientRects().length) continue;
  const style = getComputedStyle(e);
  if (style.visibility === 'hidden') continue;
  let back = null;
  for (let a = e; a && !back; a = a.parentElement) {
    const image = getComputedStyle(a).backgroundImage;
    if (image.startsWith('linear-gradient(to right')) {
      // A caption bar: the gradient's colour where the text ends, its
      // lightest under the text.
      const [from, to] = image.match(/rgba?\\([^)]*\\)/g).map(rgb);
      const range = document.createRange();
      range.selectNodeContents(node);
      const box = a.getBoundingClientRect();
      const t = Math.min(1, Math.max(0, (range.getBoundingClientRect().right - box.left) / box.width));
      back = from.map((v, i) => v + (to[i] - v) * t);
    } else {
      back = rgb(getComputedStyle(a).backgroundColor);
    }
  }
  if (!back) back = [255, 255, 255];
  const [l1, l2] = [lum(rgb(style.color)), lum(back)].sort((x, y) => y - x);
  out.push({id: e.id || e.className, color: style.color, back: back.join(','),
            ratio: (l1 + 0.05) / (l2 + 0.05)});
}
for (const e of document.querySelectorAll('input')) {
  if (!e.getClientRects().length) continue;
  const style = getComputedStyle(e);
  const back = rgb(style.backgroundColor) || [255, 255, 255];
  const [l1, l2] = [lum(rgb(style.color)), lum(back)].sort((x, y) => y - x);
  out.push({id: e.id, color: style.color, back: back.join(','), ratio: (l1 + 0.05) / (l2 + 0.05)});
}
return out;
"""


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.driver = launch()
        cls.caption, cls.points, cls.controls, cls.tab_order = read_form()
        cls.table = read_run_table()

    @classmethod
    def tearDownClass(cls):
        close(cls.driver)
        cls.server.stop()

    def setUp(self):
        self.driver.get(self.server.url)
        wait_ready(self.driver)

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def field(self, name):
        return self.element(name).get_property("value")

    def type_fields(self, **texts):
        self.driver.execute_script(
            "for (const [n, t] of Object.entries(arguments[0])) document.getElementById(n).value = t;",
            texts)

    def open_dialogs(self):
        return self.driver.execute_script("return document.querySelectorAll('dialog[open]').length")

    def test_start_up_texts_positions_fonts_and_captions(self):
        d = self.driver
        self.assertEqual(d.title, self.caption)
        self.assertEqual(shown_text(self.driver, "Form1-caption"), self.caption)
        client = d.execute_script(
            "return document.querySelector('.client').getBoundingClientRect().toJSON()")
        for name, control in self.controls.items():
            with self.subTest(control=name):
                rect = d.execute_script(
                    "return arguments[0].getBoundingClientRect().toJSON()", self.element(name))
                placed = (round(rect["x"] - client["x"]), round(rect["y"] - client["y"]),
                          round(rect["width"]), round(rect["height"]))
                if control["class"] == "QLabel":
                    # A label grows from its corner to hold its caption.
                    self.assertEqual(placed[:2], control["rect"][:2])
                else:
                    self.assertEqual(placed, control["rect"])
                points = control.get("points", self.points)
                size = d.execute_script(
                    "return getComputedStyle(arguments[0]).fontSize", self.element(name))
                self.assertEqual(size, f"{round(points * 96 / 72)}px")
                if control["class"] == "QLineEdit":
                    self.assertEqual(self.field(name), control.get("text", ""))
                else:
                    self.assertEqual(shown_text(self.driver, name), control["text"])
                if "buddy" in control:
                    labels = d.execute_script(
                        "return [...document.getElementById(arguments[0]).labels].map(l => l.id)",
                        control["buddy"])
                    self.assertEqual(labels, [name])
        self.assert_captions_whole()
        # Only Chromium's driver names the fonts a node is drawn with.
        if ENGINE == "chromium":
            self.assert_pinned_fonts()

    def assert_captions_whole(self):
        clipped = self.driver.execute_script("""
          const clipped = [];
          for (const e of document.querySelectorAll('.label, .button, .caption')) {
            const box = e.getBoundingClientRect();
            const range = document.createRange();
            range.selectNodeContents(e);
            const text = range.getBoundingClientRect();
            if (text.left < box.left - 0.01 || text.right > box.right + 0.01 ||
                text.top < box.top - 0.01 || text.bottom > box.bottom + 0.01 ||
                e.scrollWidth > e.clientWidth || range.getClientRects().length > 1)
              clipped.push(e.id + ': ' + JSON.stringify([box, text]));
          }
          return clipped;""")
        self.assertEqual(clipped, [])

    def assert_pinned_fonts(self):
        d = self.driver
        document = d.execute_cdp_cmd("DOM.getDocument", {})["root"]["nodeId"]
        d.execute_cdp_cmd("CSS.enable", {})
        for name in ["Label1", "Label2", "Edit2", "Button1"]:
            node = d.execute_cdp_cmd("DOM.querySelector",
                                     {"nodeId": document, "selector": "#" + name})["nodeId"]
            fonts = d.execute_cdp_cmd("CSS.getPlatformFontsForNode", {"nodeId": node})["fonts"]
            self.assertEqual({f["familyName"] for f in fonts}, {PINNED_FONT}, name)

    def test_worked_sequence_gives_the_desktop_texts(self):
        self.type_fields(Edit1="2", Edit4="2")
        roots = []
        for press in range(1, 5):
            self.element("Button1").click()
            roots.append(self.field("Edit4"))
            self.assertEqual(self.field("Edit2"), str(press))
        self.assertEqual(roots, ["1.90099559420391", "1.89551164537959", "1.89549426720871",
                                 "1.89549426703398"])
        self.assertEqual(self.field("Edit3"), "1.0842021724855E-19")
        self.assertEqual(self.open_dialogs(), 0)
        # The page keeps nothing.
        self.assertEqual(self.driver.execute_script(
            "return [document.cookie, localStorage.length, sessionStorage.length, location.search]"),
            ["", 0, 0, ""])

    def test_table_of_presses_with_the_point(self):
        self.check_rows([r for r in self.table if r["separator"] == "."])

    def check_rows(self, rows):
        results = self.driver.execute_script(RUN_ROWS, rows)
        self.assertGreater(len(rows), 30)
        for row, result in zip(rows, results):
            with self.subTest(row=row["name"]):
                if row["ok"]:
                    self.assertEqual(result["open"], 0)
                    self.assertEqual(result["fields"][:3], row["results"])
                else:
                    self.assertEqual(result["open"], 1)
                    self.assertEqual(result["caption"], "newton")
                    self.assertEqual(result["fields"],
                                     [row["edit4"], row["edit2"], "", row["edit1"]])
                    expected = box_text(row["message"])
                    if len(expected.encode("utf-16-le")) // 2 <= 240:
                        self.assertEqual(result["text"], expected)
                    else:
                        self.assertIn("\u2026", result["text"])

    def test_failed_press_shows_one_modal_box_and_changes_nothing(self):
        d = self.driver
        self.type_fields(Edit1="abc", Edit2="7", Edit3="e", Edit4="2")
        self.element("Button1").click()
        self.assertEqual(self.open_dialogs(), 1)
        self.assertEqual(shown_text(self.driver, "ErrorBox-caption"), "newton")
        self.assertEqual(shown_text(self.driver, "ErrorBox-text"),
                         "'abc' is not a valid floating point value.")
        self.assertEqual(d.execute_script(
            "const b = document.getElementById('ErrorBox');"
            "return [b.getAttribute('role'), b.getAttribute('aria-labelledby'),"
            "        document.activeElement.id]"),
            ["alertdialog", "ErrorBox-caption", "ErrorBox-ok"])
        # The window takes no input while the box is open (WebKit's driver
        # finds the inert button not interactable, the others covered).
        with self.assertRaises((ElementClickInterceptedException, ElementNotInteractableException)):
            self.element("Button1").click()
        self.assertEqual(self.open_dialogs(), 1)
        # Ctrl+C copies the whole message with the caption and button.
        d.execute_script("window.addEventListener('copy', e => "
                         "window.copied = e.clipboardData.getData('text/plain'))")
        press_keys(d, ("Control", "c"))
        rule = "---------------------------\n"
        self.assertEqual(d.execute_script("return window.copied"),
                         rule + "newton\n" + rule + "'abc' is not a valid floating point value.\n" +
                         rule + "OK\n" + rule)
        # Enter presses OK (Firefox's driver does not press a focused
        # button with a key: closed by OK's mouse press there).
        if ENGINE == "firefox":
            self.element("ErrorBox-ok").click()
        else:
            press_keys(d, "Enter")
        self.assertEqual(self.open_dialogs(), 0)
        self.assertEqual([self.field(n) for n in EDITS], ["abc", "7", "e", "2"])
        # Esc and OK close it too.
        for close in (lambda: press_keys(d, "Escape"),
                      lambda: self.element("ErrorBox-ok").click()):
            self.element("Button1").click()
            self.assertEqual(self.open_dialogs(), 1)
            close()
            self.assertEqual(self.open_dialogs(), 0)

    def test_box_keeps_its_button_focused_after_a_press_beside_it(self):
        d = self.driver
        self.type_fields(Edit1="abc")
        self.element("Button1").click()
        # A press on the box's text, its icon and its caption, none of
        # them OK, as a user's mouse or finger meets them.
        for name in ["ErrorBox-text", "ErrorBox-caption", "ErrorBox"]:
            with self.subTest(pressed=name):
                x, y = d.execute_script(
                    "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                    "return [r.left + 5, r.top + 5]", name)
                browsers.click_at(d, x, y)
                self.assertEqual(self.open_dialogs(), 1)
                self.assertEqual(d.switch_to.active_element.get_attribute("id"), "ErrorBox-ok")
        if ENGINE != "firefox":  # its driver's Enter presses no button
            press_keys(d, "Enter")
            self.assertEqual(self.open_dialogs(), 0)

    def test_every_text_stands_out_from_its_background(self):
        """Each text against what is behind it, with the engine's own
        ButtonFace: a contrast of 4.5:1 at least (WCAG's AA)."""
        d = self.driver
        self.type_fields(Edit1="abc")
        self.element("Button1").click()
        texts = d.execute_script(CONTRASTS)
        self.assertGreater(len(texts), 12)
        low = [t for t in texts if t["ratio"] < 4.5]
        report_to = pathlib.Path(BUILD["REPORTS"]) if BUILD["REPORTS"] else None
        face = d.execute_script(
            "return getComputedStyle(document.getElementById('ErrorBox-ok')).backgroundColor")
        line = (f"contrast: {len(texts)} texts, the lowest {min(t['ratio'] for t in texts):.2f}:1;"
                f" ButtonFace {face}")
        print(line, file=sys.stderr)
        if report_to:
            (report_to / f"contrast-{ENGINE}.txt").write_text(line + "\n", encoding="utf-8")
        self.assertEqual(low, [])

    def test_long_word_wraps_inside_the_box(self):
        self.type_fields(Edit1="x" * 5000, Edit4="2")
        self.element("Button1").click()
        fits = self.driver.execute_script("""
          const text = document.getElementById('ErrorBox-text');
          const box = document.getElementById('ErrorBox').getBoundingClientRect();
          const range = document.createRange();
          range.selectNodeContents(text);
          const r = range.getBoundingClientRect();
          return [text.scrollWidth <= text.clientWidth, r.left >= box.left, r.right <= box.right,
                  r.bottom <= box.bottom, box.right <= innerWidth, range.getClientRects().length,
                  text.textContent.length];""")
        self.assertEqual(fits[:5], [True] * 5)
        self.assertGreater(fits[5], 2)  # wrapped onto several lines
        self.assertEqual(fits[6], 240)
        # Ctrl+C copies the whole message, not the shortened one shown.
        d = self.driver
        d.execute_script("window.addEventListener('copy', e => "
                         "window.copied = e.clipboardData.getData('text/plain'))")
        press_keys(d, ("Control", "c"))
        rule = "---------------------------\n"
        self.assertEqual(d.execute_script("return window.copied"),
                         rule + "newton\n" + rule + "'" + "x" * 5000 +
                         "' is not a valid floating point value.\n" + rule + "OK\n" + rule)

    def test_paste_keeps_the_first_line(self):
        """A real copy of several lines from a text area and a real Ctrl+V
        into the field (a paste event a script makes inserts nothing)."""
        d = self.driver
        d.execute_script("const a = document.createElement('textarea'); a.id = 'Source';"
                         "document.body.prepend(a)")
        for pasted, kept in (("2\r\n", "2"), ("1.5\n2.5\n", "1.5"), ("3\u20284", "3"), ("7", "7")):
            with self.subTest(pasted=pasted):
                self.type_fields(Edit1="")
                d.execute_script("const a = document.getElementById('Source');"
                                 "a.value = arguments[0]; a.focus(); a.select()", pasted)
                press_keys(d, ("Control", "c"))
                self.element("Edit1").click()
                press_keys(d, ("Control", "v"))
                self.assertEqual(self.field("Edit1"), kept)

    def test_tab_order_follows_the_form(self):
        d = self.driver
        self.element(self.tab_order[0]).click()
        visited = [d.switch_to.active_element.get_attribute("id")]
        for _ in self.tab_order[1:]:
            press_keys(d, "Tab")
            visited.append(d.switch_to.active_element.get_attribute("id"))
        self.assertEqual(visited, self.tab_order)

    def test_enter_and_esc_press_nothing_space_presses(self):
        not_here(self, "over BiDi a focused button takes Enter and Space but is not pressed by them",
                 "firefox")
        d = self.driver
        self.type_fields(Edit1="2", Edit4="2")
        for name in ["Edit1", "Button1", "Button2"]:
            d.execute_script("arguments[0].focus()", self.element(name))
            press_keys(d, "Enter", "Escape")
            self.assertEqual(self.field("Edit2"), "0", name)
            self.assertTrue(self.element("Form1").is_displayed(), name)
        d.execute_script("arguments[0].focus()", self.element("Button1"))
        press_keys(d, " ")
        self.assertEqual(self.field("Edit2"), "1")

    def test_any_text_gives_a_value_or_the_error(self):
        cases = ["", " ", "\u0000", "lone surrogate", "\U0001F600", "1e4933", "-0", "$", "0x", "1" * 100000,
                 "0." + "3" * 300000, "9" * 200000, "1E" + "9" * 1000, "\u0661", "1" + "\u00a0" * 10]
        for text in cases:
            for name in ["Edit1", "Edit2", "Edit4"]:
                with self.subTest(text=text[:20], field=name):
                    self.type_fields(Edit1="2", Edit2="0", Edit4="2")
                    if text == "lone surrogate":
                        self.driver.execute_script(
                            "document.getElementById(arguments[0]).value = "
                            "'1' + String.fromCharCode(0xD800)", name)
                    else:
                        self.type_fields(**{name: text})
                    start = time.monotonic()
                    self.element("Button1").click()
                    opened = self.open_dialogs()
                    if opened:
                        self.assertEqual(shown_text(self.driver, "ErrorBox-caption"), "newton")
                        self.assertLessEqual(len(shown_text(self.driver, "ErrorBox-text")), 240)
                        press_keys(self.driver, "Escape")
                    else:
                        # A value: the press wrote the counter and the root.
                        self.assertRegex(self.field("Edit2"), r"^-?[0-9]+$")
                        self.assertRegex(self.field("Edit4"), r"^-?[0-9.]+(E[-+]?[0-9]+)?$")
                    self.assertLess(time.monotonic() - start, 10)
                    self.assertEqual(self.open_dialogs(), 0)

    def test_separator_follows_a_change_of_language(self):
        d = self.driver
        self.type_fields(Edit1="2", Edit4="2")
        # The browser's language as a user changes it in the settings.
        d.execute_script("window.language = 'de-DE';"
                         "Object.defineProperty(navigator, 'language', {get: () => window.language});"
                         "window.dispatchEvent(new Event('languagechange'))")
        self.element("Button1").click()
        self.assertEqual(self.field("Edit4"), "1,90099559420391")
        d.execute_script("window.language = 'en-GB';"
                         "window.dispatchEvent(new Event('languagechange'))")
        self.element("Button1").click()
        self.assertEqual(self.open_dialogs(), 1)
        self.assertEqual(shown_text(self.driver, "ErrorBox-text"),
                         "'1,90099559420391' is not a valid floating point value.")

    def test_zoom_200_keeps_captions_whole(self):
        not_here(self, "only Chromium's driver sets the screen's density", "firefox", "webkit")
        d = self.driver
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": 900, "height": 700, "deviceScaleFactor": 2, "mobile": False})
        try:
            d.get(self.server.url)
            wait_ready(d)
            self.assertEqual(d.execute_script("return devicePixelRatio"), 2)
            self.assert_captions_whole()
        finally:
            d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_close_ends_the_program(self):
        d = self.driver
        self.type_fields(Edit1="2", Edit4="2")
        self.element("Button2").click()
        self.assertFalse(self.element("Form1").is_displayed())
        self.assertEqual(shown_text(self.driver, "Ended"), "newton has ended.")
        # Everything takes no more input but the notice, which stays in the
        # accessibility tree.
        self.assertEqual(d.execute_script(
            "return [...document.body.children].filter(e => !e.inert).map(e => e.id)"), ["Ended"])
        self.assertTrue(d.execute_script("return document.getElementById('ErrorBox').inert"))
        self.assertEqual(d.execute_script(
            "document.getElementById('Button1').click(); return document.getElementById('Edit2').value"),
            "0")

    def test_service_worker_serves_the_page_offline(self):
        d = self.driver
        server = Server()
        try:
            d.get(server.url)
            wait_ready(d)
            d.execute_async_script(
                "navigator.serviceWorker.ready.then(() => arguments[0]())")
            # The page is controlled once reloaded after the worker activates.
            d.get(server.url)
            WebDriverWait(d, 20).until(
                lambda d: d.execute_script("return !!navigator.serviceWorker.controller"))
        finally:
            server.stop()
        d.get(server.url)
        wait_ready(d)
        self.type_fields(Edit1="2", Edit4="2")
        self.element("Button1").click()
        self.assertEqual(self.field("Edit4"), "1.90099559420391")
        d.execute_script("return navigator.serviceWorker.getRegistrations()"
                         ".then(rs => Promise.all(rs.map(r => r.unregister())))")

    def test_manifest_installs_newton_with_its_icon(self):
        d = self.driver
        manifest = d.execute_async_script(
            "fetch(document.querySelector('link[rel=manifest]').href)"
            ".then(r => r.json()).then(arguments[0])")
        self.assertEqual((manifest["name"], manifest["display"]), ("newton", "standalone"))
        xpm = read_xpm(ROOT / "resources" / "mainicon.xpm")
        for icon in manifest["icons"]:
            with self.subTest(icon=icon["src"]):
                # Each pixel of the drawing as a block of the icon, read back
                # at the block's centre.
                pixels = d.execute_async_script("""
                  const [src, blocks, done] = arguments;
                  const image = new Image();
                  image.onload = () => {
                    const canvas = document.createElement('canvas');
                    canvas.width = image.naturalWidth;
                    canvas.height = image.naturalHeight;
                    const context = canvas.getContext('2d');
                    context.drawImage(image, 0, 0);
                    const size = image.naturalWidth / blocks;
                    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
                    const out = [];
                    for (let y = 0; y < blocks; ++y) for (let x = 0; x < blocks; ++x) {
                      const at = 4 * ((y * size + size / 2) * canvas.width + x * size + size / 2);
                      out.push([data[at], data[at + 1], data[at + 2]]);
                    }
                    done([image.naturalWidth, image.naturalHeight, out]);
                  };
                  image.src = new URL(src, location.href);""", icon["src"], len(xpm))
                side = int(icon["sizes"].split("x")[0])
                self.assertEqual(pixels[:2], [side, side])
                self.assertEqual(pixels[2], [list(p) for row in xpm for p in row])

    def axe_violations(self):
        """axe-core's violations of the page as it stands, each as its rule and
        the elements it found."""
        d = self.driver
        if not AXE.exists():
            self.fail(f"{AXE} is missing: run scripts/install-deps test")
        if not d.execute_script("return typeof axe !== 'undefined'"):
            d.execute_script(AXE.read_text(encoding="utf-8"))
        return d.execute_async_script("""
          const [tags, done] = arguments;
          axe.run(document, {runOnly: {type: 'tag', values: tags}, resultTypes: ['violations']})
            .then((r) => done(r.violations.map((v) => v.id + ' (' + v.impact + '): ' +
                                                v.nodes.map((n) => n.target.join(' ')).join(', '))));""",
                                      AXE_TAGS)

    def test_accessibility_with_axe_core(self):
        d = self.driver
        found = {"at start-up": self.axe_violations()}
        self.type_fields(Edit1="abc")
        self.element("Button1").click()
        self.assertEqual(self.open_dialogs(), 1)
        found["with the box open"] = self.axe_violations()
        self.element("ErrorBox-ok").click()
        found["after the box"] = self.axe_violations()
        self.element("Button2").click()
        self.assertTrue(self.element("Ended").is_displayed())
        found["after Close"] = self.axe_violations()
        version = d.execute_script("return axe.version")
        report(f"axe-core {version} ({', '.join(AXE_TAGS)}): " +
               ", ".join(f"{len(v)} violations {state}" for state, v in found.items()))
        self.assertEqual(found, {state: [] for state in found})

    def test_window_is_a_landmark_with_its_heading_and_languages(self):
        d = self.driver
        self.assertEqual(d.execute_script(
            "return [document.querySelector('main').id, document.querySelector('h1').textContent,"
            "        document.activeElement.id, document.documentElement.lang]"),
            ["Form1", self.controls["Label1"]["text"], self.tab_order[0], "ru"])
        self.assertEqual(d.execute_script(
            "return [...document.querySelectorAll('[lang=en]')].map(e => e.id)"),
            ["Form1-caption", "Button1", "Button2", "ErrorBox", "Ended"])
        # Tab's order is the document's: no tab index above 0 anywhere.
        self.assertEqual(d.execute_script(
            "return [...document.querySelectorAll('[tabindex]')].filter(e => e.tabIndex > 0).length"), 0)
        # The first-line rule does not cancel the paste, as a browser's audit
        # of pasting checks it.
        self.assertEqual(d.execute_script(
            "return document.getElementById('Edit1').dispatchEvent("
            "new ClipboardEvent('paste', {cancelable: true}))"), True)

    def test_content_policy_holds_without_a_violation(self):
        d = self.driver
        # The folder's page has no inline script or style to allow.
        page = (SITE / "index.html").read_text(encoding="utf-8")
        self.assertNotRegex(page, r"<script(?![^>]*\ssrc=)|<style|\sstyle=|\son[a-z]+=")
        # Each form's own policy: the folder's its own files, the single
        # file's its inline script and style by their hashes.
        for url, own in ((self.server.url, r"^default-src 'self'; script-src 'self' 'wasm-unsafe-eval';"
                                           r" style-src 'self';"),
                         (SINGLE.as_uri(), r"^default-src 'none'; script-src 'sha256-[A-Za-z0-9+/]{43}='"
                                           r" 'wasm-unsafe-eval'; style-src 'sha256-[A-Za-z0-9+/]{43}=';")):
            with self.subTest(url=url):
                listen = ("window.violations = [];"
                          "document.addEventListener('securitypolicyviolation',"
                          " (e) => window.violations.push(e.violatedDirective + ' ' + e.blockedURI));")
                # From the page's start where the driver runs a script
                # first (Chromium's), else from when it is ready.
                if ENGINE == "chromium":
                    d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": listen})
                d.get(url)
                wait_ready(d)
                if ENGINE != "chromium":
                    d.execute_script(listen)
                self.assertRegex(d.execute_script(
                    "return document.querySelector('meta[http-equiv=Content-Security-Policy]').content"),
                    own)
                self.type_fields(Edit1="2", Edit4="2")
                self.element("Button1").click()
                self.assertRegex(self.field("Edit4"), r"^1[.,]90099559420391$")
                self.type_fields(Edit1="x")
                self.element("Button1").click()
                self.assertEqual(self.open_dialogs(), 1)
                self.assertEqual(d.execute_script("return window.violations"), [])
                # Laid out by the stylesheet.
                self.assertEqual(d.execute_script(
                    "return getComputedStyle(document.getElementById('Button2')).left"),
                    f"{self.controls['Button2']['rect'][0]}px")

    def test_screenshot(self):
        path = screenshot_path("window")
        if path is None:
            self.skipTest("no screenshot asked for")
        d = self.driver
        self.type_fields(Edit1="2", Edit4="2")
        for _ in range(2):
            self.element("Button1").click()
        d.execute_script("document.activeElement.blur()")
        browsers.wait_painted(d)
        if ENGINE == "webkit":  # its element screenshots come out part black
            d.save_screenshot(str(path))
        else:
            self.element("Form1").screenshot(str(path))


def leb128(n):
    out = bytearray()
    while True:
        byte, n = n & 0x7F, n >> 7
        out.append(byte | (0x80 if n else 0))
        if not n:
            return bytes(out)


def rebuild(folder, build):
    """The folder as the build `build` makes it: the page, the script and the
    module each marked with the build, and the service worker remade for
    them by the build's own step (web/make_site.cmake)."""
    missing = [k for k in ("CMAKE", "MAKE_SITE", "SW_IN", "PAGE", "CACHED") if not BUILD[k]]
    if missing:
        raise unittest.SkipTest(f"run from ctest, which names {missing}")
    for p in SITE.iterdir():
        shutil.copy(p, folder / p.name)
    page = pathlib.Path(BUILD["PAGE"]).read_text(encoding="utf-8").replace(
        '<meta charset="utf-8">', f'<meta charset="utf-8">\n<meta name="newton-build" content="{build}">')
    marked = folder.parent / f"page-{build}.html"
    marked.write_text(page, encoding="utf-8")
    with open(folder / "newton.js", "a", encoding="utf-8") as script:
        script.write(f"\nself.newtonBuild = '{build}';\n")
    # A custom section, which a module may hold and its code ignores.
    name = b"newton-build"
    payload = leb128(len(name)) + name + str(build).encode()
    with open(folder / "newton.wasm", "ab") as module:
        module.write(b"\x00" + leb128(len(payload)) + payload)
    subprocess.run([BUILD["CMAKE"], f"-DPAGE={marked}", f"-DSITE={folder}", f"-DSW_IN={BUILD['SW_IN']}",
                    "-DFILES=" + BUILD["CACHED"].replace(",", ";"), "-P", BUILD["MAKE_SITE"]],
                   check=True)
    return re.search(r"const CACHE = '([^']+)'", (folder / "sw.js").read_text()).group(1)


# Notes which build's module each load compiles, from its custom section.
NOTE_MODULE = """
for (const name of ['instantiate', 'instantiateStreaming']) {
  const original = WebAssembly[name];
  WebAssembly[name] = function (...args) {
    return original.apply(this, args).then((result) => {
      if (result.module) {
        const [build] = WebAssembly.Module.customSections(result.module, 'newton-build');
        window.newtonModuleBuild = build ? new TextDecoder().decode(build) : 'none';
      }
      return result;
    });
  };
}
"""

BUILDS = """
const page = document.querySelector('meta[name=newton-build]');
return [page ? page.content : 'none', String(self.newtonBuild), String(window.newtonModuleBuild),
        !!navigator.serviceWorker.controller];
"""


class UpdateTest(unittest.TestCase):
    """A returning user gets a new deployment within two visits, whatever the
    server's cache headers, never a mix of builds in one load, and the page
    still opens offline."""

    def test_new_build_reaches_a_returning_user(self):
        not_here(self, "noting which build's module each load compiles needs a script run before"
                 " the page's own, which only Chromium's driver runs here", "firefox", "webkit")
        directory = pathlib.Path(tempfile.mkdtemp(prefix="newton-update-"))
        folder = directory / "site"
        folder.mkdir()
        driver = launch()
        server = Server(directory=folder)
        try:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": NOTE_MODULE})

            def visit():
                driver.get(server.url)
                wait_ready(driver)
                builds = driver.execute_script(BUILDS)
                self.assertEqual(len(set(builds[:3])), 1, f"one load mixes builds: {builds}")
                return builds

            rebuild(folder, 1)
            ten_days_ago = time.time() - 10 * 86400
            for p in folder.iterdir():
                os.utime(p, (ten_days_ago, ten_days_ago))
            self.assertEqual(visit()[:3], ["1"] * 3)
            driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
            self.assertEqual(visit(), ["1", "1", "1", True])

            second = rebuild(folder, 2)
            first_visit = visit()
            self.assertIn(first_visit[0], ("1", "2"))
            # The new build's worker installs, from the server, and takes over.
            WebDriverWait(driver, 30).until(lambda d: d.execute_async_script("""
              const [cache, done] = arguments;
              navigator.serviceWorker.getRegistration().then(async (r) => done(
                  !!r && !r.installing && !r.waiting && !!r.active && r.active.state === 'activated' &&
                  (await caches.keys()).includes(cache)));""", second))
            self.assertEqual(visit(), ["2", "2", "2", True])

            server.stop()
            self.assertEqual(visit(), ["2", "2", "2", True])
            # The earlier build's cache goes once no page is open from it.
            WebDriverWait(driver, 10).until(lambda d: d.execute_async_script(
                "caches.keys().then(arguments[0])") == [second])
            driver.execute_script("document.getElementById('Edit1').value = '2';"
                                  "document.getElementById('Edit4').value = '2';")
            driver.find_element(By.ID, "Button1").click()
            self.assertEqual(driver.find_element(By.ID, "Edit4").get_property("value"),
                             "1.90099559420391")
        finally:
            server.stop()
            close(driver)
            shutil.rmtree(directory, ignore_errors=True)


class StartFailureTest(unittest.TestCase):
    """A page whose module cannot be fetched or compiled says so, and why, in
    its box, and ends when it is closed."""

    @classmethod
    def setUpClass(cls):
        cls.driver = launch()

    @classmethod
    def tearDownClass(cls):
        close(cls.driver)

    def test_each_failure_is_told_in_the_box(self):
        no_wasm = SERVER_POLICY.replace(" 'wasm-unsafe-eval'", "")
        cases = [  # what is wrong, the folder's module, the server's policy, the reason
            ("missing", None, SERVER_POLICY, r"the server answered 404 .* for newton\.wasm\.$"),
            ("not a module", b"<html>not found</html>", SERVER_POLICY,
             r"newton\.wasm does not compile \(.+\)\.$"),
            ("compiling blocked", True, no_wasm,
             r"newton\.wasm does not compile \(.+\)\.$"),
            ("fetching blocked", True, SERVER_POLICY + "; connect-src 'none'",
             r"newton\.wasm could not be fetched \(.+\)\.$"),
        ]
        d = self.driver
        for name, module, policy, reason in cases:
            with self.subTest(case=name), tempfile.TemporaryDirectory() as folder:
                folder = pathlib.Path(folder)
                for p in SITE.iterdir():
                    if p.name != "newton.wasm" or module is True:
                        shutil.copy(p, folder / p.name)
                if isinstance(module, bytes):
                    (folder / "newton.wasm").write_bytes(module)
                server = Server(directory=folder, policy=policy)
                try:
                    d.get(server.url)
                    WebDriverWait(d, 20).until(lambda d: d.execute_script(
                        "return document.getElementById('ErrorBox').open"))
                    self.assertEqual(shown_text(d, "ErrorBox-caption"), "newton")
                    text = d.execute_script("return document.getElementById('ErrorBox-text').textContent")
                    self.assertRegex(text, "^The program cannot start: " + reason)
                    # One paragraph, whatever the engine's own text: one
                    # space between words, one full stop, at the end.
                    self.assertNotRegex(text, r"\s\s|[\n\r\t]| \)|\.\)|\.\.$")
                    if ENGINE == "chromium" and name == "compiling blocked":
                        self.assertIn("Content Security Policy", text)
                    self.assertEqual(d.switch_to.active_element.get_attribute("id"), "ErrorBox-ok")
                    d.find_element(By.ID, "ErrorBox-ok").click()
                    # The box's close event, which ends the program, comes
                    # after the press, as a task of its own.
                    WebDriverWait(d, 10).until(lambda d: shown_text(d, "Ended") == "newton has ended.")
                    self.assertFalse(d.find_element(By.ID, "Form1").is_displayed())
                finally:
                    server.stop()


# The screens the page is shown on: phones and a tablet, in CSS pixels.
SCREENS = [(320, 568), (360, 640), (390, 844), (768, 1024)]


class PhoneTest(unittest.TestCase):
    """On a screen from 320 px wide the whole window and the box are in view
    without sideways scrolling, the window scaled as a whole, never above its
    designed size, and pressed where it is drawn; pinch-zoom works and so do
    touch presses.

    Chromium emulates the phone, with touch; Firefox's window is set to the
    phone's size; WebKitGTK's window is never narrower than 447 px, so the
    page is shown in a frame of the phone's size on a page of the test's."""

    @classmethod
    def setUpClass(cls):
        cls.frames = pathlib.Path(tempfile.mkdtemp(prefix="newton-frames-"))
        shutil.copytree(SITE, cls.frames / "site")
        for width, height in SCREENS:
            (cls.frames / f"{width}x{height}.html").write_text(
                '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Phone</title></head>'
                f'<body><iframe id="Phone" title="newton" src="site/index.html" width="{width}"'
                f' height="{height}" frameborder="0"></iframe></body></html>', encoding="utf-8")
        cls.server = Server(directory=cls.frames)
        cls.driver = launch()
        if ENGINE == "webkit":  # room for the tallest frame
            cls.driver.set_window_rect(0, 0, 900, 1000)
        cls.caption, cls.points, cls.controls, cls.tab_order = read_form()

    @classmethod
    def tearDownClass(cls):
        close(cls.driver)
        cls.server.stop()
        shutil.rmtree(cls.frames, ignore_errors=True)

    def show(self, screen):
        """The page on a screen of that size."""
        d = self.driver
        if ENGINE == "chromium":
            d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": screen[0], "height": screen[1], "deviceScaleFactor": 2, "mobile": True})
            d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            d.get(self.server.url + "site/index.html")
        elif ENGINE == "firefox":
            d.set_viewport(*screen)
            d.get(self.server.url + "site/index.html")
        else:
            d.switch_to.default_content()
            d.get(self.server.url + f"{screen[0]}x{screen[1]}.html")
            WebDriverWait(d, 20).until(lambda d: d.execute_script(
                "const f = document.getElementById('Phone').contentDocument;"
                "return !!f && !!f.querySelector('.form') && f.querySelector('.form').dataset.ready === ''"))
            d.switch_to.frame(d.find_element(By.ID, "Phone"))
        wait_ready(d)

    def press(self, name):
        """A touch press where Chromium emulates touch, else the mouse's."""
        d = self.driver
        if ENGINE != "chromium":
            self.driver.find_element(By.ID, name).click()
            return
        x, y = d.execute_script("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                                "return [r.x + r.width / 2, r.y + r.height / 2]", name)
        for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def save(self, screen):
        path = screenshot_path(f"phone-{screen[0]}x{screen[1]}")
        if path is None:
            return
        d = self.driver
        browsers.wait_painted(d)
        if ENGINE == "webkit":
            # The test's page with the frame at its corner: WebKitGTK's
            # screenshot of an element (the frame) comes out black in part
            # on Xvfb, its screenshot of the viewport whole.
            d.switch_to.default_content()
            browsers.wait_painted(d)
            d.save_screenshot(str(path))
            d.switch_to.frame(d.find_element(By.ID, "Phone"))
        else:
            d.save_screenshot(str(path))

    def test_screens(self):
        d = self.driver
        width, height = 696, 480  # the form's designed size
        # Pinch-zoom stays the user's: the page neither fixes nor limits it.
        viewport = (SITE / "index.html").read_text(encoding="utf-8")
        self.assertRegex(viewport, r'<meta name="viewport" content="width=device-width, initial-scale=1">')
        for screen in SCREENS:
            with self.subTest(screen=screen):
                self.show(screen)
                view = d.execute_script(
                    "const f = document.getElementById('Form1').getBoundingClientRect();"
                    "return [innerWidth, document.documentElement.scrollWidth, f.left, f.right,"
                    "        f.width, f.height, matchMedia('(pointer: coarse)').matches, innerHeight]")
                self.assertEqual(view[:2], [screen[0], screen[0]])  # no sideways scrolling
                if ENGINE == "chromium":
                    self.assertTrue(view[6])
                scale = min(1, (screen[0] - 24) / width)
                self.assertGreaterEqual(view[2], 0)
                self.assertLessEqual(view[3], screen[0])
                self.assertAlmostEqual(view[4], width * scale, delta=1)
                self.assertAlmostEqual(view[5], height * scale, delta=1)
                # Scaled as a whole: each control where the form puts it,
                # and found there by a press at its centre.
                client = d.execute_script(
                    "return document.querySelector('.client').getBoundingClientRect().toJSON()")
                for name, control in self.controls.items():
                    rect = d.execute_script(
                        "const e = document.getElementById(arguments[0]);"
                        "const r = e.getBoundingClientRect();"
                        "const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);"
                        "return [r.toJSON(), hit === e || e.contains(hit)]", name)
                    self.assertTrue(rect[1], f"{name} is not found where it is drawn")
                    if control["class"] == "QLabel":
                        continue
                    rect = rect[0]
                    placed = (rect["x"] - client["x"], rect["y"] - client["y"], rect["width"], rect["height"])
                    for got, designed in zip(placed, control["rect"]):
                        self.assertAlmostEqual(got, designed * scale, delta=1, msg=name)
                self.assertEqual(d.execute_script(
                    "return getComputedStyle(document.getElementById('Label2')).fontSize"), "16px")
                # Presses: Run, then Run with a text that is no number.
                d.execute_script("document.getElementById('Edit1').value = '2';"
                                 "document.getElementById('Edit4').value = '2';")
                self.press("Button1")
                WebDriverWait(d, 5).until(
                    lambda d: d.find_element(By.ID, "Edit2").get_property("value") == "1")
                d.execute_script("document.getElementById('Edit1').value = 'x'")
                self.press("Button1")
                WebDriverWait(d, 5).until(
                    lambda d: d.execute_script("return document.getElementById('ErrorBox').open"))
                box = d.execute_script(
                    "const b = document.getElementById('ErrorBox').getBoundingClientRect();"
                    "return [b.left, b.top, b.right, b.bottom]")
                self.assertGreaterEqual(box[0], 0)
                self.assertGreaterEqual(box[1], 0)
                self.assertLessEqual(box[2], screen[0])
                self.assertLessEqual(box[3], screen[1])
                self.save(screen)
                self.press("ErrorBox-ok")
                WebDriverWait(d, 5).until(
                    lambda d: not d.execute_script("return document.getElementById('ErrorBox').open"))
                if ENGINE == "chromium":
                    # Pinch-zoom enlarges the page. (Headless Chromium
                    # synthesizes a touch pinch as no zoom at all; a
                    # trackpad's pinch is held to the page's limits the
                    # same way.) The other engines' drivers make no pinch.
                    d.execute_cdp_cmd("Input.synthesizePinchGesture", {
                        "x": screen[0] / 2, "y": screen[1] / 2, "scaleFactor": 2,
                        "gestureSourceType": "mouse"})
                    WebDriverWait(d, 10).until(lambda d: d.execute_script("return visualViewport.scale") > 1.5)
        if ENGINE == "chromium":
            d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
            d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


class CommaLanguageTest(unittest.TestCase):
    """A browser in German reads and writes the comma."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.driver = launch("de-DE")

    @classmethod
    def tearDownClass(cls):
        close(cls.driver)
        cls.server.stop()

    def test_comma_rows_of_the_table(self):
        d = self.driver
        d.get(self.server.url)
        wait_ready(d)
        self.assertEqual(d.execute_script("return navigator.language").lower(), "de-de")
        rows = [r for r in read_run_table() if r["separator"] == ","]
        results = d.execute_script(RUN_ROWS, rows)
        self.assertGreater(len(rows), 20)
        for row, result in zip(rows, results):
            with self.subTest(row=row["name"]):
                if row["ok"]:
                    self.assertEqual(result["fields"][:3], row["results"])
                else:
                    self.assertEqual(result["text"], box_text(row["message"]))

    def test_single_file_works_from_disk(self):
        d = self.driver
        d.get(SINGLE.as_uri())
        wait_ready(d)
        self.assertEqual(d.title, "Form1")
        d.execute_script("document.getElementById('Edit1').value = '2';"
                         "document.getElementById('Edit4').value = '2';")
        d.find_element(By.ID, "Button1").click()
        self.assertEqual(d.find_element(By.ID, "Edit4").get_property("value"), "1,90099559420391")
        d.execute_script("document.getElementById('Edit1').value = 'x'")
        d.find_element(By.ID, "Button1").click()
        self.assertEqual(shown_text(d, "ErrorBox-caption"), "newton")


class Results(unittest.TextTestResult):
    """Counts for the web stage's line of this engine."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.passed = 0

    def addSuccess(self, test):
        super().addSuccess(test)
        self.passed += 1


def main():
    global ENGINE, SITE, SINGLE, FORM, RUN_TABLE, SCREENSHOTS
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--engine", choices=browsers.ENGINES, default=ENGINE)
    parser.add_argument("--site", type=pathlib.Path, default=SITE)
    parser.add_argument("--single", type=pathlib.Path, default=SINGLE)
    parser.add_argument("--form", type=pathlib.Path, default=FORM)
    parser.add_argument("--run-table", type=pathlib.Path, default=RUN_TABLE)
    parser.add_argument("--screenshots", type=pathlib.Path, help="the folder for screenshots")
    parser.add_argument("--results", type=pathlib.Path, help="the file for this run's counts")
    parser.add_argument("tests", nargs="*", help="test classes or methods, as unittest names them")
    args = parser.parse_args()
    ENGINE = args.engine
    SITE, SINGLE, FORM, RUN_TABLE = (p.resolve() for p in (args.site, args.single, args.form,
                                                           args.run_table))
    SCREENSHOTS = args.screenshots.resolve() if args.screenshots else None
    module = sys.modules[__name__]
    loader = unittest.TestLoader()
    suite = (loader.loadTestsFromNames(args.tests, module) if args.tests
             else loader.loadTestsFromModule(module))
    result = unittest.TextTestRunner(verbosity=2, resultclass=Results).run(suite)
    if args.results:
        args.results.parent.mkdir(parents=True, exist_ok=True)
        args.results.write_text(json.dumps({
            "engine": ENGINE, "version": ", ".join(sorted(VERSIONS)), "run": result.testsRun, "passed": result.passed,
            "failed": len(result.failures) + len(result.errors),
            "skipped": [f"{t.id().split('.', 1)[1]}: {why}" for t, why in result.skipped]}) + "\n",
            encoding="utf-8")
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
