#!/usr/bin/env python3
"""Checks newton's Debian package as package_fixture made and installed it
in WORK, one group of checks a run:

    package_test.py --work WORK --source SOURCE_DIR --version VERSION
                    --arch DEBIAN_ARCH --machine ELF_MACHINE GROUP

GROUP is one of:
    StagedFiles     the tree `cmake --install` wrote (WORK/stage);
    InstalledFiles  the installed package's files (WORK/installed/prefix);
    Control         the .deb's control fields: name, version, section,
                    architecture, maintainer, description and the packages
                    it depends on;
    Contents        the .deb holds exactly the staged files, root's, with
                    the modes Debian's policy asks for;
    Program         the installed executable: a stripped position-independent
                    program for the package's machine, without the sections
                    Debian's tools remove, whose libraries all resolve (run
                    through WORK/emulated) and which names its desktop file.
ELF_MACHINE is the machine as file(1) names it ("x86-64", "ARM aarch64").
"""

import argparse
import fnmatch
import gzip
import io
import os
import re
import struct
import subprocess
import sys
import tarfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

# The packages newton needs on every machine, which the Depends field must
# name (alternatives count): the libraries the executable is linked against,
# as dpkg-shlibdeps names their packages, and the ones only Qt loads at run
# time, which no library check can see (qt6-wayland: Qt's Wayland platform;
# qt6-translations-l10n: Qt's own texts in the user's language).
# A dependency added in packaging/CMakeLists.txt needs no change here; list it
# here too for this test to hold it.
REQUIRED_DEPENDS = (
    "libc6",
    "libstdc++6",
    "libqt6core6",
    "libqt6gui6",
    "libqt6widgets6",
    "qt6-wayland",
    "qt6-translations-l10n",
)

ARGS = argparse.Namespace()


def run(*command, **kwargs):
    """Runs COMMAND, its standard error with its output, and returns it."""
    kwargs.setdefault("stdout", subprocess.PIPE)
    kwargs.setdefault("stderr", subprocess.STDOUT)
    kwargs.setdefault("text", True)
    return subprocess.run(command, check=False, **kwargs)


def work():
    return Path(ARGS.work)


def the_deb():
    debs = sorted((work() / "deb").glob("*.deb"))
    if len(debs) != 1:
        raise AssertionError(f"not one .deb in {work() / 'deb'}: {debs}")
    return debs[0]


def control_field(name):
    result = run("dpkg-deb", "-f", str(the_deb()), name, stderr=subprocess.PIPE)
    if result.returncode != 0:
        raise AssertionError(f"dpkg-deb -f {name}: {result.stderr}")
    return result.stdout.strip()


def dependency_names(depends):
    """The package names of a Depends field: each of its alternatives,
    without version constraints or architecture qualifiers."""
    names = set()
    for alternative in re.split(r"[,|]", depends):
        name = re.split(r"[\s(:]", alternative.strip(), maxsplit=1)[0]
        if name:
            names.add(name)
    return names


def installed_prefix():
    return Path((work() / "installed" / "prefix").read_text(encoding="utf-8").strip())


def desktop_key(path, key):
    """The value of KEY in the [Desktop Entry] group of a desktop file, or
    None."""
    group = None
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            group = line.strip()
        elif group == "[Desktop Entry]" and line.startswith(key + "="):
            return line[len(key) + 1:]
    return None


def png_size(path):
    """The width and height in a PNG file's header, or None if it is not
    a PNG file."""
    header = path.read_bytes()[:24]
    if len(header) < 24 or header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", header[16:24])


class TreeChecks:
    """The checks of an installed tree: PREFIX holds bin/ and share/."""

    prefix = None

    def files(self):
        """The regular files under the prefix, relative to it."""
        return sorted(
            str(path.relative_to(self.prefix))
            for path in self.prefix.rglob("*")
            if path.is_file() and not path.is_symlink()
        )

    def app_id(self):
        entries = [
            name[len("share/applications/"):-len(".desktop")]
            for name in self.files()
            if re.fullmatch(r"share/applications/[^/]*\.desktop", name)
        ]
        self.assertEqual(len(entries), 1, f"exactly one launcher entry: {entries}")
        return entries[0]

    def test_installed_files(self):
        app_id = self.app_id()
        expected = [
            "bin/newton",
            f"share/applications/{app_id}.desktop",
            f"share/metainfo/{app_id}.metainfo.xml",
            f"share/icons/hicolor/32x32/apps/{app_id}.png",
            f"share/icons/hicolor/64x64/apps/{app_id}.png",
            f"share/icons/hicolor/128x128/apps/{app_id}.png",
            "share/man/man1/newton.1.gz",
            "share/doc/newton/changelog.gz",
            "share/doc/newton/copyright",
        ]
        self.assertEqual(self.files(), sorted(expected))

    def test_copyright_is_the_licence(self):
        licence = Path(ARGS.source, "LICENSE").read_bytes()
        self.assertEqual((self.prefix / "share/doc/newton/copyright").read_bytes(), licence)

    def test_changelog_newest_entry_is_this_version(self):
        with gzip.open(self.prefix / "share/doc/newton/changelog.gz", "rt", encoding="utf-8") as changelog:
            first = changelog.readline().rstrip("\n")
        self.assertEqual(first, f"newton ({ARGS.version}) unstable; urgency=medium")

    def test_manual_page(self):
        page = self.prefix / "share/man/man1/newton.1.gz"
        with gzip.open(page, "rt", encoding="utf-8") as text:
            titles = [line for line in text if line.startswith(".TH ")]
        self.assertEqual(len(titles), 1, titles)
        match = re.match(r'\.TH NEWTON 1 "[^"]*" "([^"]*)"', titles[0])
        self.assertIsNotNone(match, titles[0])
        self.assertEqual(match.group(1), f"newton {ARGS.version}")
        formatted = run("man", "--warnings", "-E", "UTF-8", "-l", str(page),
                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.assertEqual(formatted.returncode, 0, formatted.stderr)
        self.assertEqual(formatted.stderr, "", "man's warnings")

    def test_validators(self):
        app_id = self.app_id()
        for command in (
            ["desktop-file-validate", str(self.prefix / f"share/applications/{app_id}.desktop")],
            ["appstreamcli", "validate", "--no-net", "--strict", "--pedantic",
             str(self.prefix / f"share/metainfo/{app_id}.metainfo.xml")],
        ):
            with self.subTest(command[0]):
                result = run(*command)
                self.assertEqual(result.returncode, 0, result.stdout)

    def test_launcher_entry(self):
        app_id = self.app_id()
        desktop = self.prefix / f"share/applications/{app_id}.desktop"
        self.assertEqual(desktop_key(desktop, "Exec"), "newton")
        self.assertTrue(os.access(self.prefix / "bin/newton", os.X_OK), "the executable Exec names")
        self.assertEqual(desktop_key(desktop, "Icon"), app_id)
        self.assertEqual(desktop_key(desktop, "Categories"), "Education;Math;")
        self.assertTrue(desktop_key(desktop, "StartupWMClass"), "the entry has a StartupWMClass")

    def test_metainfo(self):
        app_id = self.app_id()
        root = ElementTree.parse(self.prefix / f"share/metainfo/{app_id}.metainfo.xml").getroot()
        self.assertEqual(root.findtext("id"), app_id)
        self.assertEqual(root.findtext("launchable"), f"{app_id}.desktop")
        self.assertEqual(root.findtext("provides/binary"), "newton")
        self.assertEqual(root.findtext("project_license"), "MIT")
        release = root.find("releases/release")
        self.assertIsNotNone(release, "a release")
        self.assertEqual(release.get("version"), ARGS.version, "the latest release")

    def test_icons(self):
        app_id = self.app_id()
        for size in (32, 64, 128):
            with self.subTest(size=size):
                icon = self.prefix / f"share/icons/hicolor/{size}x{size}/apps/{app_id}.png"
                self.assertEqual(png_size(icon), (size, size))

    def test_executable_has_no_run_path(self):
        # An executable that still points into the build tree would run here
        # and fail anywhere else.
        dynamic = run("readelf", "-d", str(self.prefix / "bin/newton"))
        self.assertEqual(dynamic.returncode, 0, dynamic.stdout)
        self.assertEqual(re.findall(r".*\bR(?:UN)?PATH\b.*", dynamic.stdout), [])


class StagedFiles(TreeChecks, unittest.TestCase):
    def setUp(self):
        self.prefix = work() / "stage"


class InstalledFiles(TreeChecks, unittest.TestCase):
    def setUp(self):
        self.prefix = installed_prefix()

    def files(self):
        if self.prefix != Path("/usr"):
            return super().files()
        # The installed package's own files, not all of /usr.
        listed = run("dpkg-query", "-L", "newton", stderr=subprocess.PIPE)
        self.assertEqual(listed.returncode, 0, listed.stderr)
        return sorted(
            os.path.relpath(path, "/usr")
            for path in listed.stdout.splitlines()
            if os.path.isfile(path) and not os.path.islink(path)
        )

    def test_installed_version(self):
        if self.prefix != Path("/usr"):
            self.skipTest("the package is unpacked, not installed")
        version = run("dpkg-query", "-W", "-f=${Version}", "newton")
        self.assertEqual(version.stdout, ARGS.version)


class Control(unittest.TestCase):
    def test_file_name(self):
        self.assertEqual(the_deb().name, f"newton_{ARGS.version}_{ARGS.arch}.deb")

    def test_fields(self):
        for field, wanted in (("Package", "newton"), ("Version", ARGS.version),
                              ("Section", "math"), ("Architecture", ARGS.arch)):
            with self.subTest(field):
                self.assertEqual(control_field(field), wanted)
        for field in ("Maintainer", "Description"):
            with self.subTest(field):
                self.assertTrue(control_field(field), f"the package has a {field}")

    def test_depends(self):
        depends = control_field("Depends")
        print(f"Depends: {depends}")
        names = dependency_names(depends)
        for name in REQUIRED_DEPENDS:
            with self.subTest(name):
                self.assertIn(name, names)


class Contents(unittest.TestCase):
    def members(self):
        tar = run("dpkg-deb", "--fsys-tarfile", str(the_deb()), stdout=subprocess.PIPE,
                  stderr=subprocess.PIPE, text=False)
        self.assertEqual(tar.returncode, 0, tar.stderr)
        with tarfile.open(fileobj=io.BytesIO(tar.stdout)) as archive:
            return archive.getmembers()

    def test_the_staged_files(self):
        packaged = sorted(re.sub(r"^\./", "", member.name) for member in self.members()
                          if not member.isdir())
        stage = work() / "stage"
        staged = sorted("usr/" + str(path.relative_to(stage)) for path in stage.rglob("*")
                        if not path.is_dir())
        self.assertEqual(packaged, staged)

    def test_owners_and_modes(self):
        # Everything root's, the executable runnable by all, the rest
        # readable.
        wrong = []
        for member in self.members():
            name = re.sub(r"^\./", "", member.name).rstrip("/")
            if member.isdir():
                kind, mode = "directory", 0o755
            else:
                kind, mode = "file", 0o755 if name == "usr/bin/newton" else 0o644
            if ((kind == "file") != member.isfile() or member.mode != mode
                    or (member.uname, member.gname, member.uid, member.gid) != ("root", "root", 0, 0)):
                actual = ("directory" if member.isdir() else "file" if member.isfile()
                          else "symbolic link" if member.issym() else "special file")
                wrong.append(f"{name}: a {actual} {member.mode:o} {member.uname}/{member.gname}"
                             f" ({member.uid}/{member.gid}) instead of a {kind} {mode:o} root/root")
        self.assertEqual(wrong, [])


class Program(unittest.TestCase):
    def setUp(self):
        self.newton = installed_prefix() / "bin/newton"

    def test_stripped_program_for_the_machine(self):
        said = run("file", "-b", str(self.newton)).stdout.strip()
        pattern = f"ELF 64-bit LSB pie executable, {ARGS.machine}, *, stripped"
        self.assertTrue(fnmatch.fnmatchcase(said, pattern), f"file says: {said}")

    def test_no_comment_or_note_section(self):
        sections = run("readelf", "-S", "-W", str(self.newton))
        self.assertEqual(sections.returncode, 0, sections.stdout)
        self.assertEqual(re.findall(r".* \.(?:comment|note) .*", sections.stdout), [])

    def test_every_library_resolves(self):
        # As ldd does: the program's own loader lists what it would load.
        headers = run("readelf", "-l", "-W", str(self.newton)).stdout
        loader = re.search(r"\[Requesting program interpreter: ([^\]]+)\]", headers)
        self.assertIsNotNone(loader, headers)
        listed = run(str(work() / "emulated"), loader.group(1), "--list", str(self.newton))
        self.assertEqual(listed.returncode, 0, listed.stdout)
        self.assertNotIn("not found", listed.stdout, listed.stdout)

    def test_names_its_desktop_file(self):
        # On Wayland the window's app id is the desktop file name the program
        # gives Qt, which X11 does not show; at least the executable must
        # hold the entry's name, as Latin-1 or as UTF-16 text.
        # Named as in the staged tree: installed into /usr, the package's
        # entry has other programs' beside it.
        entries = list((work() / "stage/share/applications").glob("*.desktop"))
        self.assertEqual(len(entries), 1, entries)
        app_id = entries[0].name[:-len(".desktop")]
        texts = set()
        for encoding in ("s", "l"):
            texts.update(run("strings", "-a", "-e", encoding, str(self.newton)).stdout.splitlines())
        # A string may run on into the bytes beside it ("eorg.example.newton"
        # where a UTF-16 literal follows other data), so look inside each.
        self.assertTrue(any(app_id in text for text in texts), f"newton does not hold {app_id}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for option in ("work", "source", "version", "arch", "machine"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("group")
    parser.parse_args(namespace=ARGS)
    unittest.main(argv=[sys.argv[0], "--verbose", ARGS.group])


if __name__ == "__main__":
    main()
