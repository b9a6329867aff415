#!/usr/bin/python3
"""The web page end to end in headless Chromium (Debian's chromium,
chromium-driver and python3-selenium): the folder served on 127.0.0.1 from
this test, and the single file from disk.

    page_test.py SITE_DIR SINGLE_FILE FORM.ui RUN_TABLE.tsv [SCREENSHOT.png]

The form file and the table of Run presses are the expectations: positions,
captions and tab order come from the .ui, digits and messages from the table
the desktop build wrote.
"""

import functools
import http.server
import os
import pathlib
import re
import shutil
import sys
import tempfile
import threading
import time
import unittest
import xml.etree.ElementTree as ElementTree

from selenium import webdriver
from selenium.common.exceptions import ElementClickInterceptedException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
SITE, SINGLE, FORM, RUN_TABLE = (pathlib.Path(p).resolve() for p in sys.argv[1:5])
SCREENSHOT = pathlib.Path(sys.argv[5]).resolve() if len(sys.argv) > 5 else None
del sys.argv[1:]

EDITS = ["Edit1", "Edit2", "Edit3", "Edit4"]
# The fonts the page names and this machine has (fonts-dejavu-core): the
# designed "MS Sans Serif" is not installed here, and the test checks that
# the stand-in is the one it expects rather than whatever else is there.
PINNED_FONT = "DejaVu Sans"


def read_form():
    """The form as the .ui file gives it: each control's class, designed
    rectangle, text, font size in points and buddy; the tab order."""
    root = ElementTree.parse(FORM).getroot()
    top = root.find("widget")
    controls = {}
    for widget in top.findall("widget"):
        name = widget.get("name")
        control = {"class": widget.get("class")}
        for prop in widget.findall("property"):
            key = prop.get("name")
            if key == "geometry":
                rect = prop.find("rect")
                control["rect"] = tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))
            elif key == "text":
                control["text"] = prop.find("string").text or ""
            elif key == "font":
                control["points"] = int(prop.find("font/pointsize").text)
            elif key == "buddy":
                control["buddy"] = prop.find("cstring").text
        controls[name] = control
    caption = top.find("property[@name='windowTitle']/string").text
    points = int(top.find("property[@name='font']/font/pointsize").text)
    tab_order = [t.text for t in root.findall("tabstops/tabstop")]
    return caption, points, controls, tab_order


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


# The content policy a common server sends, which README gives; the page
# works under it.
SERVER_POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self';"
                 " img-src 'self'; object-src 'none'; base-uri 'none'")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """A static server as most are: Last-Modified from the files' times, no
    Cache-Control; the server's content policy."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Content-Security-Policy", SERVER_POLICY)
        super().end_headers()

    def log_message(self, *args):
        pass


class Server:
    """The folder on 127.0.0.1, on a port of its own, until stopped."""

    def __init__(self, port=0, directory=None):
        handler = functools.partial(QuietHandler, directory=str(directory or SITE))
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


def chromium(language="en-US"):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="newton-chromium-")
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", f"--user-data-dir={profile}", f"--accept-lang={language}",
                 "--window-size=900,700", "--force-device-scale-factor=1"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(60)
    driver.newton_profile = profile
    return driver


def close(driver):
    """Ends Chromium and removes its profile."""
    driver.quit()
    shutil.rmtree(driver.newton_profile, ignore_errors=True)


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


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.driver = chromium()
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
        self.assertEqual(self.element("Form1-caption").text, self.caption)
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
                    self.assertEqual(self.element(name).text, control["text"])
                if "buddy" in control:
                    labels = d.execute_script(
                        "return [...document.getElementById(arguments[0]).labels].map(l => l.id)",
                        control["buddy"])
                    self.assertEqual(labels, [name])
        self.assert_captions_whole()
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
        self.assertEqual(self.element("ErrorBox-caption").text, "newton")
        self.assertEqual(self.element("ErrorBox-text").text,
                         "'abc' is not a valid floating point value.")
        self.assertEqual(d.execute_script(
            "const b = document.getElementById('ErrorBox');"
            "return [b.getAttribute('role'), b.getAttribute('aria-labelledby'),"
            "        document.activeElement.id]"),
            ["alertdialog", "ErrorBox-caption", "ErrorBox-ok"])
        # The window takes no input while the box is open.
        with self.assertRaises(ElementClickInterceptedException):
            self.element("Button1").click()
        self.assertEqual(self.open_dialogs(), 1)
        # Ctrl+C copies the whole message with the caption and button.
        d.execute_script("window.addEventListener('copy', e => "
                         "window.copied = e.clipboardData.getData('text/plain'))")
        ActionChains(d).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
        rule = "---------------------------\n"
        self.assertEqual(d.execute_script("return window.copied"),
                         rule + "newton\n" + rule + "'abc' is not a valid floating point value.\n" +
                         rule + "OK\n" + rule)
        ActionChains(d).send_keys(Keys.ENTER).perform()
        self.assertEqual(self.open_dialogs(), 0)
        self.assertEqual([self.field(n) for n in EDITS], ["abc", "7", "e", "2"])
        # Esc and OK close it too.
        for close in (lambda: ActionChains(d).send_keys(Keys.ESCAPE).perform(),
                      lambda: self.element("ErrorBox-ok").click()):
            self.element("Button1").click()
            self.assertEqual(self.open_dialogs(), 1)
            close()
            self.assertEqual(self.open_dialogs(), 0)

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

    def test_paste_keeps_the_first_line(self):
        d = self.driver
        d.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": self.server.url.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        for pasted, kept in (("2\r\n", "2"), ("1.5\n2.5\n", "1.5"), ("3\u20284", "3"), ("7", "7")):
            with self.subTest(pasted=pasted):
                edit = self.element("Edit1")
                self.type_fields(Edit1="")
                edit.click()
                d.execute_async_script(
                    "navigator.clipboard.writeText(arguments[0]).then(arguments[1])", pasted)
                ActionChains(d).key_down(Keys.CONTROL).send_keys("v").key_up(Keys.CONTROL).perform()
                self.assertEqual(self.field("Edit1"), kept)

    def test_tab_order_follows_the_form(self):
        d = self.driver
        self.element(self.tab_order[0]).click()
        visited = [d.switch_to.active_element.get_attribute("id")]
        for _ in self.tab_order[1:]:
            ActionChains(d).send_keys(Keys.TAB).perform()
            visited.append(d.switch_to.active_element.get_attribute("id"))
        self.assertEqual(visited, self.tab_order)

    def test_enter_and_esc_press_nothing_space_presses(self):
        d = self.driver
        self.type_fields(Edit1="2", Edit4="2")
        for name in ["Edit1", "Button1", "Button2"]:
            d.execute_script("arguments[0].focus()", self.element(name))
            ActionChains(d).send_keys(Keys.ENTER).send_keys(Keys.ESCAPE).perform()
            self.assertEqual(self.field("Edit2"), "0", name)
            self.assertTrue(self.element("Form1").is_displayed(), name)
        d.execute_script("arguments[0].focus()", self.element("Button1"))
        ActionChains(d).send_keys(Keys.SPACE).perform()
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
                        self.assertEqual(self.element("ErrorBox-caption").text, "newton")
                        self.assertLessEqual(len(self.element("ErrorBox-text").text), 240)
                        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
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
        self.assertEqual(self.element("ErrorBox-text").text,
                         "'1,90099559420391' is not a valid floating point value.")

    def test_zoom_200_keeps_captions_whole(self):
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
        self.assertEqual(self.element("Ended").text, "newton has ended.")
        self.assertTrue(d.execute_script("return document.body.inert"))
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

    def test_screenshot(self):
        if SCREENSHOT is None:
            self.skipTest("no screenshot asked for")
        d = self.driver
        self.type_fields(Edit1="2", Edit4="2")
        for _ in range(2):
            self.element("Button1").click()
        d.execute_script("document.activeElement.blur()")
        self.element("Form1").screenshot(str(SCREENSHOT))


class CommaLanguageTest(unittest.TestCase):
    """A browser in German reads and writes the comma."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.driver = chromium("de-DE")

    @classmethod
    def tearDownClass(cls):
        close(cls.driver)
        cls.server.stop()

    def test_comma_rows_of_the_table(self):
        d = self.driver
        d.get(self.server.url)
        wait_ready(d)
        self.assertEqual(d.execute_script("return navigator.language"), "de-DE")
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
        self.assertEqual(d.find_element(By.ID, "ErrorBox-caption").text, "newton")


if __name__ == "__main__":
    unittest.main(verbosity=2)
