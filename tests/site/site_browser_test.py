#!/usr/bin/env python3
"""Renders every page of published sites in headless Chromium, 390 and 1280 CSS pixels wide, and
fails when a page scrolls sideways or hides a column: a cell off the screen, a cell whose text
overflows it, a box that scrolls, or a heading hidden without its cells carrying it.

    site_browser_test.py TABULON LEAGUE_FOLDER... (each folder's *.LGE files are published)

Chromium is found as $TABULON_CHROMIUM, else chromium or chromium-browser on PATH; without it
the test is skipped (status 77). The pages are served from 127.0.0.1 together with a wrapper page
(outside the sites) that shows each page in an iframe of the width measured; the wrapper's own
script measures and writes its verdict into its DOM, which --dump-dom prints. The site pages
themselves hold no script, which is checked too. A control page that overflows at both widths
is measured with them and must be found wanting, so that a measure that sees nothing fails.
"""

import functools
import glob
import html
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import zlib
import struct

WIDTHS = (390, 1280)
TODAY = "4/09/26"  # a day among the games of the test leagues (their current week)

MEASURE = r"""
function problemsOf(frame, label) {
  const d = frame.contentDocument, w = frame.contentWindow;
  const found = [];
  if (!d || !d.querySelector('main')) return [label + ": not loaded"];
  d.querySelectorAll('details').forEach(x => { x.open = true; });
  const width = d.documentElement.clientWidth;
  if (d.documentElement.scrollWidth > width + 1)
    found.push(label + ": scrolls sideways (" + d.documentElement.scrollWidth + " px in " + width + ")");
  const shown = e => e.getClientRects().length > 0;
  const name = e => e.tagName.toLowerCase() + " '" + e.textContent.trim().slice(0, 40) + "'";
  for (const e of d.body.querySelectorAll('*')) {
    const style = w.getComputedStyle(e);
    if (style.overflowX !== 'visible' && e.scrollWidth > e.clientWidth + 1)
      found.push(label + ": " + name(e) + " scrolls sideways inside itself");
  }
  for (const cell of d.querySelectorAll('td, th')) {
    if (cell.textContent.trim() === '') continue;
    if (!shown(cell)) {
      if (cell.tagName === 'TD') { found.push(label + ": " + name(cell) + " is hidden"); continue; }
      // A heading hidden is fine where each cell of its column shows it.
      const column = cell.cellIndex, heading = cell.textContent.trim();
      for (const row of cell.closest('table').tBodies[0].rows) {
        const td = row.cells[column];
        if (!td || td.textContent.trim() === '') continue;
        const shownHeading = w.getComputedStyle(td, '::before').content;
        if (!shownHeading.includes(heading)) {
          found.push(label + ": heading '" + heading + "' hidden, and " + name(td) + " does not show it");
          break;
        }
      }
      continue;
    }
    const box = cell.getBoundingClientRect();
    if (box.left < -1 || box.right > width + 1)
      found.push(label + ": " + name(cell) + " is off the screen (" + Math.round(box.left) + " to " + Math.round(box.right) + " of " + width + ")");
    if (cell.scrollWidth > cell.clientWidth + 1)
      found.push(label + ": " + name(cell) + " is clipped (" + cell.scrollWidth + " px in " + cell.clientWidth + ")");
  }
  return found;
}
window.addEventListener('load', () => {
  let found = [];
  for (const frame of document.querySelectorAll('iframe')) {
    found = found.concat(problemsOf(frame, frame.dataset.page + " at " + frame.width + " px"));
  }
  const verdict = document.getElementById('verdict');
  verdict.textContent = 'MEASURED ' + document.querySelectorAll('iframe').length + '\n' + found.join('\n');
});
"""


def skip(message):
    print("site_browser_test: " + message + "; skipped")
    sys.exit(77)


def fail(message):
    print("site_browser_test: " + message, file=sys.stderr)
    sys.exit(1)


def find_chromium():
    named = os.environ.get("TABULON_CHROMIUM")
    if named:
        return named if shutil.which(named) else None
    return shutil.which("chromium") or shutil.which("chromium-browser")


def tiny_png():
    """A 2x1 PNG, as a logo."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", 2, 1, 8, 2, 0, 0, 0)
    pixels = zlib.compress(b"\x00\xff\x00\x00\x00\x00\xff")
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def publish(tabulon, league_file, root, logo):
    base = os.path.splitext(os.path.basename(league_file))[0]
    folder = os.path.join(root, "leagues")
    os.makedirs(folder, exist_ok=True)
    for part in glob.glob(os.path.splitext(league_file)[0] + ".*"):
        shutil.copy(part, folder)
    site = os.path.join(root, "site-" + base)
    done = subprocess.run([tabulon, "--publish", site, "--today", TODAY, "--logo", logo,
                           os.path.join(folder, base)], capture_output=True, text=True)
    if done.returncode != 0:
        fail("--publish of " + base + " failed: " + done.stderr.strip())
    return "site-" + base


# A page that overflows at both widths: the measure must find it, or it proves nothing.
CONTROL = ("<!DOCTYPE html><html><head><title>control</title></head><body><main><table><tr>"
           + "<td style=\"white-space: nowrap\">" + "wide " * 300 + "</td></tr></table></main>"
           "</body></html>")


def wrapper_page(root, sites):
    os.mkdir(os.path.join(root, "control"))
    with open(os.path.join(root, "control", "wide.html"), "w", encoding="utf-8") as out:
        out.write(CONTROL)
    frames = ['<iframe width="%d" height="900" src="control/wide.html" data-page="control/wide.html">'
              '</iframe>' % width for width in WIDTHS]
    for site in sites:
        for page in sorted(os.listdir(os.path.join(root, site))):
            if not page.endswith(".html"):
                continue
            with open(os.path.join(root, site, page), encoding="utf-8") as text:
                if "<script" in text.read().lower():
                    fail(site + "/" + page + " holds a script")
            for width in WIDTHS:
                frames.append('<iframe width="%d" height="900" src="%s/%s" data-page="%s/%s">'
                              '</iframe>' % (width, site, page, html.escape(site), html.escape(page)))
    return ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>check</title></head><body>"
            + "".join(frames) + "<pre id=\"verdict\">NO-VERDICT</pre><script>" + MEASURE
            + "</script></body></html>"), len(frames)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def main():
    if len(sys.argv) < 3:
        fail("usage: site_browser_test.py TABULON LEAGUE_FOLDER...")
    chromium = find_chromium()
    if chromium is None:
        skip("no chromium (install Debian's chromium, or name it in TABULON_CHROMIUM)")
    tabulon = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="site_browser_") as root:
        logo = os.path.join(root, "logo.png")
        with open(logo, "wb") as out:
            out.write(tiny_png())
        sites = []
        for folder in sys.argv[2:]:
            for league_file in sorted(glob.glob(os.path.join(folder, "*.LGE"))):
                sites.append(publish(tabulon, league_file, root, logo))
        page, frames = wrapper_page(root, sites)
        with open(os.path.join(root, "check.html"), "w", encoding="utf-8") as out:
            out.write(page)
        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        profile = os.path.join(root, "profile")
        os.mkdir(profile)
        command = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--user-data-dir=" + profile, "--window-size=1400,1000",
                   "--virtual-time-budget=20000", "--dump-dom",
                   "http://127.0.0.1:%d/check.html" % server.server_address[1]]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")  # the sandbox refuses to run as root
        try:
            done = subprocess.run(command, capture_output=True, text=True, timeout=120)
        except subprocess.TimeoutExpired:
            fail("chromium did not finish in 120 s")
        finally:
            server.shutdown()
        match = re.search(r'<pre id="verdict">(.*?)</pre>', done.stdout, re.S)
        if match is None:
            fail("chromium gave no verdict (status %d): %s" % (done.returncode, done.stderr[-2000:]))
        lines = html.unescape(match.group(1)).split("\n")
        if lines[0] != "MEASURED %d" % frames:
            fail("chromium measured not every page: " + lines[0])
        control = [line for line in lines[1:] if line.startswith("control/")]
        problems = [line for line in lines[1:] if line and not line.startswith("control/")]
        if problems:
            fail("pages that do not fit:\n" + "\n".join(problems))
        if not all(any(line.startswith("control/wide.html at %d px" % width) for line in control)
                   for width in WIDTHS):
            fail("the measure found nothing wrong with a page that overflows")
        print("site_browser_test: %d pages of %d sites fit at %s px" %
              ((frames - len(WIDTHS)) // len(WIDTHS), len(sites), " and ".join(map(str, WIDTHS))))


if __name__ == "__main__":
    main()
