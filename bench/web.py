#!/usr/bin/env python3
"""The web page in headless Chromium beside its floor: navigation start to
the calculator's first frame and to the first contentful paint, cold (a
fresh browser; or one browser with its caches cleared) and warm (the next
visit), interleaved with a floor page made from the real page's DOM after
start-up (the same windows and styles, no script, no WebAssembly); the time
until a first click is answered; the first visit's transfer, compressed; the
memory the page holds; a key press on a 30,000-digit number. Beside them,
in the same rounds, the least pages (LEAST_KINDS): the floor answering the
click with a few lines of script, and that page kept offline by the least
service worker, which bound what any page can reach.
Run it on two cores, as a small machine has them: taskset -c 0,1.
QUIBO_BENCH_ENGINES (chromium, firefox, webkit, comma-separated; chromium if
unset) chooses the engines whose start-up is measured; the other engines'
drivers cannot clear a kept browser's caches, so they have the fresh-browser
visits only. The rest is measured in Chromium.
Usage: web.py WEB_DIR [ROUNDS [OTHER_WEB_DIR...]]  (OTHER_WEB_DIR: other builds of
the page measured in the same rounds, against the same floor, each named for
its folder)"""

import contextlib
import gzip
import json
import os
import random
import re
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))

import browser  # noqa: E402
import pixels  # noqa: E402
import calc_page  # noqa: E402

# Stamps, by the page's own clock (ms from navigation start):
# - __calcPainted: the frame after the first one in which the calculator's
#   last key (cmdMT) is laid out with the page's styles: the first frame
#   showing the calculator (the callback's clock: headless Chromium's frame
#   times can lag behind it). The key is looked for in frame callbacks only,
#   so that no layout is forced while the document is parsed.
# - __answered: the first frame in which the display shows "7", after a
#   click on "7" sent as the calculator's first frame is stamped; on a page
#   whose script has not run yet the click is lost, and the display never
#   shows it (counted apart).
PAINT_CLOCK = """
(() => {
    let clicked = false;
    const answered = () => {
        const display = document.getElementById('txt0');
        if (display && display.value === '7') window.__answered = performance.now();
        else requestAnimationFrame(answered);
    };
    const look = () => {
        const key = document.getElementById('cmdMT');
        if (!key || key.getClientRects().length === 0 || getComputedStyle(key).position !== 'absolute') {
            requestAnimationFrame(look);
            return;
        }
        requestAnimationFrame(() => {
            window.__calcPainted = performance.now();
            if (clicked) return;
            clicked = true;
            document.getElementById('cmd7').dispatchEvent(new MouseEvent('click', {bubbles: true, cancelable: true, view: window}));
            requestAnimationFrame(answered);
        });
    };
    requestAnimationFrame(look);
})();
"""

FLOOR_NAME = "floor.html"


def make_floor(b, server, web_dir, floor_dir):
    """The page's DOM after start-up as a static file beside copies of its
    styles and fonts, with every script, the manifest and the policy left out."""
    page = calc_page.CalcPage(b, server.url).open()
    b.driver.execute_async_script("document.fonts.ready.then(() => arguments[0]())")
    html = b.driver.execute_script("""
        const copy = document.documentElement.cloneNode(true);
        // What the markup does not carry: texts typed or set, ticks, the focus.
        for (const el of document.querySelectorAll('input')) {
            const twin = copy.querySelector('#' + CSS.escape(el.id));
            twin.setAttribute('value', el.value);
            if (el.checked) twin.setAttribute('checked', '');
        }
        if (document.activeElement && document.activeElement.id)
            copy.querySelector('#' + CSS.escape(document.activeElement.id)).setAttribute('autofocus', '');
        for (const el of copy.querySelectorAll('script, link[rel=manifest], link[rel=preload],'
                + 'link[rel=modulepreload], meta[http-equiv="Content-Security-Policy"]')) el.remove();
        return '<!DOCTYPE html>\\n' + copy.outerHTML;
    """)
    page.settle()
    for name in os.listdir(web_dir):
        if not name.endswith((".js", ".wasm", ".html", ".webmanifest")):
            src = os.path.join(web_dir, name)
            (shutil.copytree if os.path.isdir(src) else shutil.copy)(src, os.path.join(floor_dir, name))
    with open(os.path.join(floor_dir, FLOOR_NAME), "w", encoding="utf-8") as f:
        f.write(html)
    return window_pixels(b)


# The least a page can do beside the floor's markup, to measure the goals
# against what any page can reach: "floor+click" answers a click on "7" with
# a few lines of inline script (no module); "floor+click+worker" is that page
# kept offline by the least service worker (every file from its cache,
# registered when the page has drawn, as the page registers its own).
LEAST_SCRIPT = """document.getElementById('cmd7').addEventListener('click', function () {
  document.getElementById('txt0').value = '7';
});
"""
LEAST_REGISTER = """if ('serviceWorker' in navigator) addEventListener('load', function () {
  requestAnimationFrame(function () { setTimeout(function () { navigator.serviceWorker.register('sw.js'); }, 0); });
});
"""
LEAST_WORKER = """const files = %s;
self.addEventListener('install', (e) => e.waitUntil(caches.open('least').then((c) => c.addAll(files))));
self.addEventListener('fetch', (e) => e.respondWith(caches.match(e.request).then((r) => r || fetch(e.request))));
"""
LEAST_KINDS = ("floor+click", "floor+click+worker")
WITHOUT_WORKER = ("floor", "floor+click")


def make_least(floor_dir, least_dir, worker):
    """The floor's markup and files as index.html, with LEAST_SCRIPT (and the
    worker's registration) inline at the end of the body: nothing more to
    fetch before it runs."""
    shutil.copytree(floor_dir, least_dir, dirs_exist_ok=True)
    floor = os.path.join(least_dir, FLOOR_NAME)
    html = open(floor, encoding="utf-8").read()
    os.remove(floor)
    script = LEAST_SCRIPT + (LEAST_REGISTER if worker else "")
    html = html.replace("</body>", "<script>" + script + "</script></body>", 1)
    with open(os.path.join(least_dir, "index.html"), "w", encoding="utf-8") as f:
        f.write(html)
    if worker:
        files = ["./"] + sorted(os.path.relpath(os.path.join(d, n), least_dir)
                                for d, _, names in os.walk(least_dir) for n in names)
        with open(os.path.join(least_dir, "sw.js"), "w", encoding="utf-8") as f:
            f.write(LEAST_WORKER % json.dumps([n for n in files if n != "sw.js"]))


def window_pixels(b):
    rect = b.driver.execute_script(
        "const r = document.getElementById('frmCalc').getBoundingClientRect();"
        "return [Math.max(r.left, 0), Math.max(r.top, 0), r.width, r.height];")
    return pixels.painted(b, *rect)[2]


def check_floor(floor_url, page_rows):
    """The floor must paint the calculator as the page does."""
    with browser.Chromium(width=1024, height=768) as b:
        b.driver.get(floor_url)
        b.driver.execute_async_script("document.fonts.ready.then(() => arguments[0]())")
        calc_page.CalcPage(b, floor_url).settle()
        floor_rows = window_pixels(b)
        problems = b.problems()
    total = sum(len(row) for row in page_rows)
    differ = sum(a != b for pr, fr in zip(page_rows, floor_rows) for a, b in zip(pr, fr))
    if problems or len(page_rows) != len(floor_rows) or differ > total // 1000:
        raise SystemExit(f"the floor does not look like the page: {differ} of {total} pixels differ, {problems}")
    return differ, total


def forget_everything(b, url):
    """Cold in a browser that has been used: no HTTP cache, no compiled-code
    cache, no service worker."""
    d = b.driver
    d.get("about:blank")
    d.execute_cdp_cmd("Network.enable", {})
    d.execute_cdp_cmd("Network.clearBrowserCache", {})
    d.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": url.rstrip("/"), "storageTypes": "all"})


# Waits in the page for the stamps, so that no call from the driver runs in
# the page while it starts (a call every 20 ms from outside took the page's
# main thread and the two cores from the start-up being measured).
READ_CLOCK = """
const [answer, done] = [arguments[0], arguments[arguments.length - 1]];
const check = () => {
    const fcp = performance.getEntriesByName('first-contentful-paint')[0];
    const late = performance.now() > 10000;
    if (window.__calcPainted && fcp && (!answer || window.__answered || late))
        done([window.__calcPainted, fcp.startTime, window.__answered || null]);
    else if (late && !(window.__calcPainted && fcp)) done(null);
    else setTimeout(check, 50);
};
check();
"""


def visit(b, url, kind):
    """The calculator's first frame, the first contentful paint and (for the
    page) the frame answering the first click, in ms from navigation start;
    the last is None when the click was lost."""
    b.get(url)
    stamps = b.run_async(READ_CLOCK, kind != "floor")
    if stamps is None:
        raise AssertionError("timed out waiting for the calculator's paint")
    return stamps


ENGINES = {"chromium": browser.Chromium, "firefox": browser.Firefox, "webkit": browser.WebKit}


def new_browser(engine="chromium"):
    return ENGINES[engine](width=1024, height=768, init_scripts=[PAINT_CLOCK])


def two_visits(b, url, kind, sample, cold):
    """A cold visit, then a warm one (the service worker in control, as on
    any later visit)."""
    sample[(kind, cold)] = visit(b, url, kind)
    if kind not in WITHOUT_WORKER:
        b.run_async("navigator.serviceWorker.ready.then(() => arguments[0]())")
    b.get("about:blank")
    sample[(kind, cold.replace("cold", "warm"))] = visit(b, url, kind)


STATES = ("cold, fresh browser", "warm, fresh browser", "cold, cache cleared", "warm, same browser")


def startup(servers, floor_server, rounds, engine="chromium"):
    """Each round, in a new random order: each page and the floor each in a
    fresh browser (cold, then warm), and, in Chromium, each in one browser
    kept for the run with its caches cleared (cold, then warm; the other
    engines' drivers cannot clear them). The first round warms the machine
    up and is not counted."""
    urls = {kind: server.url for kind, server in servers.items()}
    urls["floor"] = floor_server.url + FLOOR_NAME
    schemes = ("fresh", "cleared") if engine == "chromium" else ("fresh",)
    times = {}
    with (new_browser() if "cleared" in schemes else contextlib.nullcontext()) as kept:
        for n in range(1 + rounds):
            steps = [(kind, scheme) for kind in urls for scheme in schemes]
            random.shuffle(steps)
            sample = {}
            for kind, scheme in steps:
                if scheme == "fresh":
                    with new_browser(engine) as b:
                        two_visits(b, urls[kind], kind, sample, "cold, fresh browser")
                else:
                    forget_everything(kept, (servers.get(kind) or floor_server).url)
                    two_visits(kept, urls[kind], kind, sample, "cold, cache cleared")
            if n:
                for key, value in sample.items():
                    times.setdefault(key, []).append(value)
    return {(kind, state.replace("warm, cache cleared", "warm, same browser")): values
            for (kind, state), values in times.items()}


def transfer(web_dir, server, b):
    """Every file the first visit fetched, the service worker's fetches too."""
    server.requests.clear()
    forget_everything(b, server.url)
    calc_page.CalcPage(b, server.url).open()
    b.driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
    calc_page.CalcPage(b, server.url).settle()
    files = {}
    for path in server.requests:
        name = path.split("?")[0].lstrip("/") or "index.html"
        full = os.path.join(web_dir, name)
        if os.path.isfile(full):
            data = open(full, "rb").read()
            files[name] = (len(data), len(gzip.compress(data, 9)))
    return files


def renderer_rss_kib(b):
    """RssAnon of the renderer processes this browser started."""
    parents, commands = {}, {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            # Chromium rewrites its children's command lines as one string.
            commands[pid] = open(f"/proc/{pid}/cmdline", "rb").read().replace(b"\0", b" ")
            parents[pid] = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()[1]
        except OSError:
            continue
    browser_pids = {pid for pid, command in commands.items()
                    if f"--user-data-dir={b.profile}".encode() in command and b"--type=" not in command}

    def ours(pid):
        while pid in parents and pid not in browser_pids:
            pid = parents[pid]
        return pid in browser_pids

    total = 0
    for pid, command in commands.items():
        if b"--type=renderer" in command and ours(pid):
            try:
                status = open(f"/proc/{pid}/status").read()
            except OSError:
                continue
            total += int(re.search(r"RssAnon:\s+(\d+)", status).group(1))
    return total


def memory(page_url, floor_url, rounds=3):
    """Each page alone in a browser of its own, after start-up and a garbage
    collection: the renderers' private memory and the JS heap."""
    out = {}
    for kind, url in (("page", page_url), ("floor", floor_url)):
        rss, heap = [], []
        for _ in range(rounds):
            with browser.Chromium(width=1024, height=768) as b:
                d = b.driver
                d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PAINT_CLOCK})
                d.get(url)
                calc_page.CalcPage(b, url).wait_for(lambda: d.execute_script("return window.__calcPainted"), "paint")
                if kind == "page":
                    d.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
                time.sleep(1)
                d.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
                d.execute_cdp_cmd("Performance.enable", {})
                metrics = {m["name"]: m["value"] for m in d.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
                heap.append(metrics["JSHeapUsedSize"] / 1024)
                rss.append(renderer_rss_kib(b))
        out[kind] = (statistics.median(rss), statistics.median(heap))
    return out


KEY_PRESS = """
const [name, rounds] = [arguments[0], arguments[1]];
const done = arguments[arguments.length - 1];
const key = document.getElementById(name), back = document.getElementById('cmdBk');
const handler = [], frame = [];
let k = 0;
const next = () => {
    if (k++ === rounds) { done({handler, frame}); return; }
    const start = performance.now();
    key.click();
    handler.push(performance.now() - start);
    requestAnimationFrame(() => setTimeout(() => {
        frame.push(performance.now() - start);
        back.click();
        requestAnimationFrame(() => setTimeout(next, 0));
    }, 0));
};
next();
"""


def long_number(b, url, length=30000):
    """A number of `length` digits typed by clicks, then one digit key press
    and one Back at a time."""
    page = calc_page.CalcPage(b, url).open()
    d = b.driver
    d.set_script_timeout(600)
    d.execute_script("const two = document.getElementById('cmd2');"
                     "document.getElementById('cmd2').click();"
                     "for (let k = 1; k < arguments[0]; ++k) two.click();", length)
    assert len(page.display()) == length, len(page.display())
    result = d.execute_async_script(KEY_PRESS, "cmd5", 15)
    assert len(page.display()) == length
    back = d.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const back = document.getElementById('cmdBk'), five = document.getElementById('cmd5');
        const times = [];
        for (let k = 0; k < 15; ++k) { five.click(); const s = performance.now(); back.click();
                                       times.push(performance.now() - s); }
        done(times);""")
    return (statistics.median(result["handler"]), statistics.median(result["frame"]), statistics.median(back))


GOAL = 1.05
CLICK_GOAL = 1.3
TRANSFER_GOAL = 60_000


def ratio_row(page, floor):
    ratio = statistics.median(page) / statistics.median(floor)
    paired = statistics.median(p / f for p, f in zip(page, floor))
    return ratio, paired


def print_startup(times, kind, rounds):
    states = [state for state in STATES if (kind, state) in times]
    print(f"**{kind}**")
    print()
    print("| visit | clock | page ms (median) | min-max | floor ms (median) | page / floor | paired | goal |")
    print("|---|---|---|---|---|---|---|---|")
    for state in states:
        for clock, clock_name in ((0, "calculator's frame"), (1, "first contentful paint")):
            page = [v[clock] for v in times[(kind, state)]]
            floor = [v[clock] for v in times[("floor", state)]]
            ratio, paired = ratio_row(page, floor)
            met = "met" if max(ratio, paired) <= GOAL else "not met"
            print(f"| {state} | {clock_name} | {statistics.median(page):.1f} | {min(page):.1f}-{max(page):.1f} | "
                  f"{statistics.median(floor):.1f} | {ratio:.2f} | {paired:.2f} | <= {GOAL} ({met}) |")
    print()
    print("First click answered (the frame whose display shows it), page / the floor's calculator's frame:")
    print()
    print("| visit | page ms (median) | min-max | lost | floor's frame ms | page / floor | paired | goal |")
    print("|---|---|---|---|---|---|---|---|")
    for state in states:
        pairs = [(p[2], f[0]) for p, f in zip(times[(kind, state)], times[("floor", state)]) if p[2] is not None]
        lost = len(times[(kind, state)]) - len(pairs)
        if not pairs:
            print(f"| {state} | - | - | {lost} | - | - | - | <= {CLICK_GOAL} (not met) |")
            continue
        page, floor = [p for p, _ in pairs], [f for _, f in pairs]
        ratio, paired = ratio_row(page, floor)
        met = "met" if max(ratio, paired) <= CLICK_GOAL and lost == 0 else "not met"
        print(f"| {state} | {statistics.median(page):.1f} | {min(page):.1f}-{max(page):.1f} | {lost} | "
              f"{statistics.median(floor):.1f} | {ratio:.2f} | {paired:.2f} | <= {CLICK_GOAL} ({met}) |")
    print()


def print_against_least(times, kinds):
    """Each build against the least offline page, clock by clock: how far it
    is from what any page that works offline reaches."""
    least = LEAST_KINDS[-1]
    print(f"**against {least}** (each build's median / {least}'s median, paired median in brackets)")
    print()
    print("| build | visit | calculator's frame | first contentful paint | first click answered |")
    print("|---|---|---|---|---|")
    for kind in kinds:
        for state in STATES:
            if (kind, state) not in times:
                continue
            cells = []
            for clock in range(3):
                pairs = [(p[clock], f[clock]) for p, f in zip(times[(kind, state)], times[(least, state)])
                         if p[clock] is not None and f[clock] is not None]
                if not pairs:
                    cells.append("-")
                    continue
                ratio, paired = ratio_row([p for p, _ in pairs], [f for _, f in pairs])
                cells.append(f"{ratio:.2f} ({paired:.2f})")
            print(f"| {kind} | {state} | " + " | ".join(cells) + " |")
    print()


def main():
    web_dir = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    engines = os.environ.get("QUIBO_BENCH_ENGINES", "chromium").split(",")
    floor_dir = tempfile.mkdtemp(prefix="quibo-floor-")
    least_dirs = [tempfile.mkdtemp(prefix="quibo-least-") for _ in LEAST_KINDS]
    page_server = browser.StaticServer(web_dir)
    servers = {"page": page_server}
    # Other builds, measured in the same rounds against the same floor, each
    # named for its folder.
    for other in sys.argv[3:]:
        servers[os.path.basename(os.path.normpath(other))] = browser.StaticServer(other)
    try:
        with browser.Chromium(width=1024, height=768) as b:
            page_rows = make_floor(b, page_server, web_dir, floor_dir)
        floor_server = browser.StaticServer(floor_dir)
        for kind, least_dir in zip(LEAST_KINDS, least_dirs):
            make_least(floor_dir, least_dir, worker=kind not in WITHOUT_WORKER)
            servers[kind] = browser.StaticServer(least_dir)
        differ, total = check_floor(floor_server.url + FLOOR_NAME, page_rows)
        times = {engine: startup(servers, floor_server, rounds, engine) for engine in engines}
        mem = memory(page_server.url, floor_server.url + FLOOR_NAME)
        with browser.Chromium(width=1024, height=768) as b:
            files = transfer(web_dir, page_server, b)
        with browser.Chromium(width=1024, height=768) as b:
            digit_handler, digit_frame, back_handler = long_number(b, page_server.url)
        floor_server.close()
    finally:
        for server in servers.values():
            server.close()
        for folder in [floor_dir] + least_dirs:
            shutil.rmtree(folder, ignore_errors=True)

    cores = len(os.sched_getaffinity(0))
    print(f"Floor: {differ} of {total} pixels of the calculator differ from the page's")
    print()
    print(f"Start-up, {rounds} interleaved rounds after a warm-up (1024x768, {cores} cores; Chromium "
          "headless, Firefox headless, WebKitGTK on Xvfb); ms from navigation start, by the page's clock and "
          "by each engine's own first contentful paint. The first click: on \"7\", sent in the page's first "
          "frame showing the calculator; lost when the page had not started to listen.")
    print()
    for engine in engines:
        print(f"### {engine}")
        print()
        for kind in servers:
            print_startup(times[engine], kind, rounds)
        print_against_least(times[engine], [kind for kind in servers if kind not in LEAST_KINDS])
    print()
    print("First visit, every file fetched (the service worker's too), gzip -9:")
    print()
    print("| file | bytes | gzip bytes |")
    print("|---|---|---|")
    for name, (raw, packed) in sorted(files.items()):
        print(f"| {name} | {raw} | {packed} |")
    total_raw = sum(r for r, _ in files.values())
    total_gz = sum(g for _, g in files.values())
    print(f"| all | {total_raw} | {total_gz} ({total_gz / 1024:.1f} KiB; goal <= 60 KB: "
          f"{'met' if total_gz <= TRANSFER_GOAL else 'not met'}) |")
    print()
    print("Memory after start-up, each page alone in a fresh browser (median of 3; the renderer"
          " processes' RssAnon, the service worker's included; JS heap after a collection):")
    print()
    print("| page | renderer RssAnon KiB | JS heap KiB |")
    print("|---|---|---|")
    for kind in ("page", "floor"):
        print(f"| {kind} | {mem[kind][0]:.0f} | {mem[kind][1]:.0f} |")
    print()
    print("A key press on a 30,000-digit number (median of 15):")
    print()
    print(f"- digit key: {digit_handler * 1000:.0f} µs in the handler, {digit_frame:.1f} ms to the next frame")
    print(f"- Back: {back_handler * 1000:.0f} µs in the handler")


if __name__ == "__main__":
    main()
