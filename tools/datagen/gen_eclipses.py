"""Writes the eclipse reference tables from the pinned npm package
astronomy-engine run by Debian's nodejs:
astro/testdata/lunar_eclipses_2020_2030.csv, the lunar eclipses of 2020-2030
with their kinds (lunar_eclipses.js), and
calendar/testdata/eclipses_2022_2026.csv, the solar and lunar eclipses of
2022-2026 with their kinds (vu_eclipses.js)."""
import pathlib
import subprocess

import common


# Each table: the node script that writes it and the file it writes.
TABLES = (
    ("lunar_eclipses.js", pathlib.Path("astro", "testdata", "lunar_eclipses_2020_2030.csv")),
    ("vu_eclipses.js", pathlib.Path("calendar", "testdata", "eclipses_2022_2026.csv")),
)


def main():
    astro = common.npm_package("astronomy-engine")
    for script_name, relpath in TABLES:
        out = common.REPO / relpath
        out.parent.mkdir(parents=True, exist_ok=True)
        script = pathlib.Path(__file__).with_name(script_name)
        subprocess.run(["node", str(script), str(astro), str(out)], check=True)
        print(f"wrote {relpath}: {len(out.read_text().splitlines()) - 1} rows")


if __name__ == "__main__":
    main()
