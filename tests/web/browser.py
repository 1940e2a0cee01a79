"""The page in headless Chromium for the browser tests and the benchmark:
the built page served by python3 -m http.server on 127.0.0.1 at a free port,
and a Chromium driven by chromium-driver through selenium."""

import contextlib
import os
import socket
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """python3 -m http.server serving a folder; stop() and start() again on the same port."""

    def __init__(self, folder, port=None):
        self.folder = folder
        self.port = port or free_port()
        self.process = None

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def start(self):
        self.process = subprocess.Popen(
            [sys.executable, "-m", "http.server", str(self.port), "--bind", "127.0.0.1", "--directory", self.folder],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            with contextlib.suppress(OSError), socket.create_connection(("127.0.0.1", self.port), timeout=0.2):
                return
            time.sleep(0.05)
        raise RuntimeError("the web server did not start")

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait(10)
            self.process = None


def chromium(width=1024, height=800, extra_arguments=()):
    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("VQ_CHROMIUM", "/usr/bin/chromium")
    for argument in ("--headless=new", f"--window-size={width},{height}", "--autoplay-policy=no-user-gesture-required",
                     "--disable-gpu", "--mute-audio", "--no-first-run", "--disable-dev-shm-usage", *extra_arguments):
        options.add_argument(argument)
    # Chromium's sandbox refuses to start as root.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    service = Service(os.environ.get("VQ_CHROMEDRIVER", "/usr/bin/chromedriver"))
    return webdriver.Chrome(service=service, options=options)


@contextlib.contextmanager
def page_in_folder(folder, name, width, height):
    """A Chromium of the size on the page of the folder, served as the browser tests serve the game's."""
    server = Server(str(folder))
    server.start()
    driver = chromium(width, height)
    try:
        driver.get(server.url + name)
        wait_for(lambda: driver.execute_script("return document.readyState") == "complete")
        yield driver
    finally:
        driver.quit()
        server.stop()


def wait_for(condition, timeout=10.0, what="the page"):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def emulate_touch_screen(driver, width, height):
    """A tablet's or phone's screen of the size, with touch and no mouse."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})


def touch(driver, kind, x=0, y=0):
    """One finger: touchStart or touchMove at (x, y) in CSS pixels, touchEnd lifts it."""
    points = [] if kind in ("touchEnd", "touchCancel") else [{"x": x, "y": y, "id": 1}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def tap(driver, x, y, hold=0.05):
    touch(driver, "touchStart", x, y)
    time.sleep(hold)
    touch(driver, "touchEnd")


def centre(driver, selector):
    """The middle of the page's element, in CSS pixels."""
    return driver.execute_script("""const r = document.querySelector(arguments[0]).getBoundingClientRect();
                                    return [r.left + r.width / 2, r.top + r.height / 2];""", selector)


def tap_key(driver, name):
    """A key on the screen, by its name (pad.js's areas: d0..d9, fire, options ...)."""
    tap(driver, *centre(driver, f'.pad-key[data-key="{name}"]'))
