#!/usr/bin/python3
"""Builds the resource folder "Images" from the sources in assets/.

    build.py --out BUILD/Images --work BUILD/assets-work [--jobs N]

Pictures are written as SVG into the work folder and rendered with rsvg-convert,
sounds are synthesised, particle files and the sample document are written,
fonts are copied or made with fontforge. Every product is remade only when what
it is made from changed (a content hash per product, kept in the work folder),
and the result must be exactly the list in assets/manifest.txt.
"""
import argparse
import concurrent.futures as cf
import hashlib
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
sys.path.insert(0, HERE)

import particles  # noqa: E402
import pictures  # noqa: E402
import sample  # noqa: E402
import sounds  # noqa: E402

LIBERATION = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
DISPLAY_FONT = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"
FONTS = {
    "fonts/LiberationSans-Regular.ttf": ("copy", LIBERATION),
    "fonts/SpaceRanger.ttf": ("truetype", DISPLAY_FONT),
    "CrossPromoX/Vani.ttf": ("truetype", DISPLAY_FONT),
    # the play screen names the title font with the resource folder in front of it
    "Images/CrossPromoX/Vani.ttf": ("truetype", DISPLAY_FONT),
    "fonts/Optotypes.ttf": ("optotypes", None),
}


def digest(*parts):
    h = hashlib.sha256()
    for p in parts:
        h.update(p if isinstance(p, bytes) else str(p).encode())
        h.update(b"\0")
    return h.hexdigest()


def source_digest(*modules):
    return digest(*(open(m.__file__, "rb").read() for m in modules))


def file_digest(name):
    with open(name, "rb") as fh:
        return hashlib.sha256(fh.read()).hexdigest()


def write_if_changed(name, data):
    data = data.encode() if isinstance(data, str) else data
    if os.path.exists(name):
        with open(name, "rb") as fh:
            if fh.read() == data:
                return False
    os.makedirs(os.path.dirname(name), exist_ok=True)
    tmp = name + ".tmp"
    with open(tmp, "wb") as fh:
        fh.write(data)
    os.replace(tmp, name)
    return True


def render_svg(svg_file, png_file, w, h):
    os.makedirs(os.path.dirname(png_file), exist_ok=True)
    tmp = png_file + ".tmp.png"
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", tmp, svg_file], check=True)
    os.replace(tmp, png_file)


def render_sound(name, wav_file):
    os.makedirs(os.path.dirname(wav_file), exist_ok=True)
    tmp = wav_file + ".tmp.wav"
    sounds.render(name, tmp)
    os.replace(tmp, wav_file)


def make_font(kind, src, out_file):
    os.makedirs(os.path.dirname(out_file), exist_ok=True)
    if kind == "copy":
        shutil.copyfile(src, out_file)
        return
    script = os.path.join(HERE, "fonts.py")
    subprocess.run(["/usr/bin/python3", script, kind, src or "-", out_file], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def read_manifest():
    with open(os.path.join(ASSETS, "manifest.txt")) as fh:
        return [ln.strip() for ln in fh if ln.strip() and not ln.startswith("#")]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", help="build only the products whose path starts with this")
    args = ap.parse_args()
    out, work = os.path.abspath(args.out), os.path.abspath(args.work)
    os.makedirs(out, exist_ok=True)
    os.makedirs(work, exist_ok=True)
    state_file = os.path.join(work, "state.json")
    try:
        with open(state_file) as fh:
            state = json.load(fh)
    except (OSError, ValueError):
        state = {}
    new_state = {}
    jobs = []  # (product, key, callable, args)

    def wanted(rel, key):
        new_state[rel] = key
        target = os.path.join(out, rel)
        return state.get(rel) != key or not os.path.exists(target)

    for rel, (w, h, svg) in pictures.all_pictures().items():
        svg_file = os.path.join(work, "svg", rel[:-4] + ".svg")
        write_if_changed(svg_file, svg)
        key = digest("svg", w, h, svg)
        if wanted(rel, key):
            jobs.append((rel, render_svg, (svg_file, os.path.join(out, rel), w, h)))

    sound_key = source_digest(sounds)
    for rel in sounds.SOUNDS:
        if wanted(rel, digest("wav", sound_key, rel)):
            jobs.append((rel, render_sound, (rel, os.path.join(out, rel))))

    font_key = digest(open(os.path.join(HERE, "fonts.py"), "rb").read(), open(LIBERATION, "rb").read(),
                      open(DISPLAY_FONT, "rb").read())
    for rel, (kind, src) in FONTS.items():
        if wanted(rel, digest("font", font_key, kind)):
            jobs.append((rel, make_font, (kind, src, os.path.join(out, rel))))

    texts = dict(particles.all_particles())
    texts["SampleJson.txt"] = sample.sample_document()
    for rel, data in texts.items():
        new_state[rel] = digest("text", data)
        write_if_changed(os.path.join(out, rel), data)

    if args.only:
        for rel, _, _ in jobs:
            if not rel.startswith(args.only):
                new_state[rel] = state.get(rel)  # not made this time: stays as it was
        jobs = [j for j in jobs if j[0].startswith(args.only)]
    # the slow ones first, so that the pool ends together
    jobs.sort(key=lambda j: (j[1] is not render_sound, j[1] is not make_font))
    failed = []
    with cf.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(fn, *a): rel for rel, fn, a in jobs}
        for fut in cf.as_completed(futures):
            rel = futures[fut]
            try:
                fut.result()
            except Exception as exc:  # report every failure, not only the first
                failed.append(rel)
                new_state.pop(rel, None)
                print(f"assets: failed to make {rel}: {exc}", file=sys.stderr)
    with open(state_file + ".tmp", "w") as fh:
        json.dump(new_state, fh, indent=0, sort_keys=True)
    os.replace(state_file + ".tmp", state_file)
    if failed:
        return 1

    produced = set(new_state)
    manifest = read_manifest()
    missing = [m for m in manifest if m not in produced]
    extra = sorted(produced - set(manifest))
    if missing or extra:
        for m in missing:
            print(f"assets: manifest names {m}, but nothing makes it", file=sys.stderr)
        for m in extra:
            print(f"assets: {m} is made but missing from assets/manifest.txt", file=sys.stderr)
        return 1
    # files left over from an older asset list would hide a missing asset from the game's checks
    for root, _, files in os.walk(out):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), out)
            if rel not in produced:
                os.remove(os.path.join(root, name))
    print(f"assets: {len(jobs)} made, {len(produced) - len(jobs)} up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
