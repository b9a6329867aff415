"""The three engines the page's tests run in, each behind the same few calls
of selenium's WebDriver that the tests make:

- chromium: Debian's chromium with chromium-driver, headless, by selenium;
- webkit: WebKitGTK, Safari's engine, by Debian's webkit2gtk-driver and
  selenium's WebKitGTK driver, in the X server the test runs under (Xvfb);
- firefox: Debian's firefox-esr, headless, over WebDriver BiDi by
  puppeteer-core (firefox_bidi.mjs), since Debian has no geckodriver.

launch(ENGINE, LANGUAGE) gives a driver; close(driver) ends it and removes
its profile; version(driver) names the engine's build. What a driver cannot
do in an engine, the tests check otherwise or say they did not check.
"""

import json
import os
import pathlib
import shutil
import subprocess
import tempfile

from selenium import webdriver
from selenium.common.exceptions import ElementClickInterceptedException, JavascriptException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

ENGINES = ("chromium", "firefox", "webkit")
HERE = pathlib.Path(__file__).resolve().parent


def find(name, *candidates):
    """The first of the tools that is there, or the name PATH gives."""
    for candidate in candidates:
        if pathlib.Path(candidate).exists():
            return candidate
    return shutil.which(name) or candidates[0]


CHROMIUM = find("chromium", "/usr/bin/chromium")
CHROMEDRIVER = find("chromedriver", "/usr/bin/chromedriver")
FIREFOX = find("firefox-esr", "/usr/bin/firefox-esr")
WEBKIT_DRIVER = find("WebKitWebDriver", "/usr/bin/WebKitWebDriver")
MINIBROWSER = find("MiniBrowser", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
                   "/usr/lib/x86_64-linux-gnu/webkitgtk-6.0/MiniBrowser")

# The keys as the tests name them, for selenium.
SELENIUM_KEYS = {"Enter": Keys.ENTER, "Escape": Keys.ESCAPE, "Tab": Keys.TAB, " ": Keys.SPACE,
                 "Control": Keys.CONTROL}


def launch(engine, language="en-US"):
    profile = tempfile.mkdtemp(prefix=f"newton-{engine}-")
    if engine == "chromium":
        driver = _chromium(language, profile)
    elif engine == "webkit":
        driver = _webkit(language, profile)
    elif engine == "firefox":
        driver = BidiDriver(language, profile)
    else:
        raise ValueError(f"no engine {engine}: one of {', '.join(ENGINES)}")
    driver.newton_engine = engine
    driver.newton_profile = profile
    driver.set_script_timeout(60)
    return driver


def _chromium(language, profile):
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", f"--user-data-dir={profile}", f"--accept-lang={language}",
                 "--window-size=900,700", "--force-device-scale-factor=1"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)


def _webkit(language, profile):
    if not os.environ.get("DISPLAY"):
        raise RuntimeError("WebKitGTK needs an X server: run under Xvfb (tests/web/CMakeLists.txt)")
    options = webdriver.WebKitGTKOptions()
    options.binary_location = MINIBROWSER
    options.add_argument("--automation")
    # The engine takes its languages from the process's locale; the C
    # locale's is English.
    locale = "C.UTF-8" if language == "en-US" else language.replace("-", "_") + ".UTF-8"
    env = {"MESA_SHADER_CACHE_DISABLE": "true",
           "LANG": locale, "LC_ALL": locale,
           "LANGUAGE": language.replace("-", "_"),
           "XDG_CACHE_HOME": profile, "XDG_DATA_HOME": profile, "XDG_CONFIG_HOME": profile}
    # Debian's selenium (4.8) starts the driver in this process's
    # environment and takes none of its own.
    saved = {k: os.environ.get(k) for k in env}
    os.environ.update(env)
    try:
        driver = webdriver.WebKitGTK(executable_path=WEBKIT_DRIVER, options=options)
    finally:
        for k, v in saved.items():
            if v is None:
                os.environ.pop(k, None)
            else:
                os.environ[k] = v
    driver.set_window_rect(0, 0, 900, 700)
    return driver


def close(driver):
    """Ends the browser and removes its profile."""
    try:
        driver.quit()
    finally:
        shutil.rmtree(driver.newton_profile, ignore_errors=True)


def version(driver):
    if isinstance(driver, BidiDriver):
        return driver.command("version")
    caps = driver.capabilities
    return f"{caps.get('browserName')}/{caps.get('browserVersion')}"


def wait_painted(driver):
    """Waits until the page has been drawn as it now stands: WebKitGTK's
    driver takes a screenshot from what was last drawn, without a rendering
    update of its own, so that a screenshot right after a script's change
    showed the page as it was before it (and blank parts)."""
    driver.execute_async_script(
        "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()))")


def press_keys(driver, *keys):
    """Presses the keys in turn; a tuple is a chord, held down together,
    as ("Control", "v")."""
    if isinstance(driver, BidiDriver):
        steps = []
        for key in keys:
            if isinstance(key, tuple):
                steps += [["down", k] for k in key] + [["up", k] for k in reversed(key)]
            else:
                steps.append(["press", key])
        driver.command("keys", keys=steps)
        return
    chain = ActionChains(driver)
    for key in keys:
        if isinstance(key, tuple):
            for k in key:
                chain.key_down(SELENIUM_KEYS.get(k, k))
            for k in reversed(key):
                chain.key_up(SELENIUM_KEYS.get(k, k))
        else:
            chain.send_keys(SELENIUM_KEYS.get(key, key))
    chain.perform()


def click_at(driver, x, y):
    """A real mouse press at (x, y) of the viewport."""
    if isinstance(driver, BidiDriver):
        driver.command("click", x=x, y=y)
        return
    html = driver.find_element("tag name", "html")
    origin = driver.execute_script("const r = document.documentElement.getBoundingClientRect();"
                                   "return [r.left + r.width / 2, r.top + r.height / 2]")
    ActionChains(driver).move_to_element_with_offset(
        html, round(x - origin[0]), round(y - origin[1])).click().perform()


class BidiElement:
    """An element of the page by its id, as selenium's WebElement is used."""

    def __init__(self, driver, element_id):
        self.driver = driver
        self.id = element_id

    def _call(self, body, *args):
        return self.driver.execute_script(body, self, *args)

    @property
    def text(self):
        return self._call("return arguments[0].innerText.replace(/\\n+$/, '')")

    def get_property(self, name):
        return self._call("return arguments[0][arguments[1]]", name)

    def get_attribute(self, name):
        return self._call("return arguments[0].getAttribute(arguments[1])", name)

    def is_displayed(self):
        return self._call("const e = arguments[0]; return e.getClientRects().length > 0 &&"
                          " getComputedStyle(e).visibility !== 'hidden'")

    def click(self):
        """Pressed with the mouse at its centre, as a user would: refused,
        as selenium refuses it, where another element is on top there."""
        x, y, hit = self._call("""
          const e = arguments[0];
          e.scrollIntoView({block: 'nearest', inline: 'nearest'});
          const r = e.getBoundingClientRect();
          const x = r.left + r.width / 2, y = r.top + r.height / 2;
          const top = document.elementFromPoint(x, y);
          return [x, y, !!top && (top === e || e.contains(top))];""")
        if not hit:
            raise ElementClickInterceptedException(f"{self.id} is covered at its centre")
        self.driver.command("click", x=x, y=y)

    def screenshot(self, path):
        rect = self._call("return arguments[0].getBoundingClientRect().toJSON()")
        self.driver.command("screenshot", path=str(path), clip={
            k: rect[k] for k in ("x", "y", "width", "height")})


class _SwitchTo:
    def __init__(self, driver):
        self.driver = driver

    @property
    def active_element(self):
        return BidiElement(self.driver, self.driver.execute_script(
            "return document.activeElement ? document.activeElement.id : null"))


class BidiDriver:
    """Firefox over WebDriver BiDi (firefox_bidi.mjs), with the calls of
    selenium's driver that the tests make. Scripts run as the page's own
    would, by their text, which BiDi evaluates outside the page's content
    policy."""

    def __init__(self, language, profile):
        self.process = subprocess.Popen(
            ["node", str(HERE / "firefox_bidi.mjs"), FIREFOX, language, profile],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8")
        self.switch_to = _SwitchTo(self)
        self.capabilities = {"browserName": "firefox"}

    def command(self, op, **fields):
        self.process.stdin.write(json.dumps({"op": op, **fields}) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError(f"Firefox's driver ended (exit {self.process.wait()})")
        reply = json.loads(line)
        if "error" in reply:
            raise JavascriptException(reply["error"])
        return reply["value"]

    def set_script_timeout(self, seconds):
        self.timeout = seconds

    @staticmethod
    def _arguments(args):
        return json.dumps([{"__element": a.id} if isinstance(a, BidiElement) else a for a in args])

    _UNWRAP = ("(x) => x && typeof x === 'object' && '__element' in x"
               " ? document.getElementById(x.__element) : x")

    def execute_script(self, body, *args):
        return self.command("eval", expression=(
            f"(() => {{ const a = {self._arguments(args)}.map({self._UNWRAP});"
            f" return (function () {{ {body}\n}}).apply(null, a); }})()"))

    def execute_async_script(self, body, *args):
        return self.command("eval", expression=(
            f"new Promise((done) => {{ const a = {self._arguments(args)}.map({self._UNWRAP});"
            f" (function () {{ {body}\n}}).apply(null, [...a, done]); }})"))

    def get(self, url):
        self.command("goto", url=url)

    @property
    def title(self):
        return self.command("title")

    def find_element(self, by, value):
        assert by == "id", "the tests find elements by their id"
        if not self.execute_script("return !!document.getElementById(arguments[0])", value):
            raise LookupError(f"no element {value}")
        return BidiElement(self, value)

    def save_screenshot(self, path):
        self.command("screenshot", path=str(path), clip=None)

    def set_viewport(self, width, height):
        self.command("viewport", width=width, height=height)

    def quit(self):
        try:
            self.command("quit")
        finally:
            self.process.stdin.close()
            self.process.wait(timeout=30)
