#!/usr/bin/python3
"""Reads a shipped newton.exe's headers and resources as Windows does, with
pefile, and checks those of a modern program:

    headers_test.py EXE ARCH VERSION EPOCH_FILE

ARCH is i386 or x86-64, VERSION the project's (MAJOR.MINOR.PATCH), EPOCH_FILE
the build's time in seconds since 1970. Checked: the security and session
flags (ASLR, DEP, high-entropy ASLR on x86-64, Terminal Server aware),
subsystem and OS version 6.0 (Windows Vista), the image version, the time
stamp (the build's time) and the checksum as Windows computes it, the
version resource's strings and numbers, and the manifest: common controls
6, system DPI awareness, asInvoker and the supported versions of Windows.
Prints one line a check and fails if any failed.
"""

import sys
import xml.etree.ElementTree as ElementTree

import pefile

DLLCHARACTERISTICS = {
    "HIGH_ENTROPY_VA": 0x0020,
    "DYNAMIC_BASE": 0x0040,
    "NX_COMPAT": 0x0100,
    "TERMINAL_SERVER_AWARE": 0x8000,
}
MACHINES = {"i386": 0x014C, "x86-64": 0x8664}
# The compatibility GUIDs of Windows Vista, 7, 8, 8.1 and 10 (and 11).
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
WINDOWS_SETTINGS = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"

failed = False


def expect(name, actual, wanted):
    global failed
    if actual == wanted:
        print(f"ok: {name}")
    else:
        failed = True
        print(f"FAILED: {name}\n    got:    {actual!r}\n    wanted: {wanted!r}")


def version_strings(pe):
    for info in getattr(pe, "FileInfo", []):
        for entry in info:
            if entry.Key == b"StringFileInfo":
                for table in entry.StringTable:
                    return {k.decode(): v.decode() for k, v in table.entries.items()}
    return {}


def manifest(pe):
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == pefile.RESOURCE_TYPE["RT_MANIFEST"]:
            data = kind.directory.entries[0].directory.entries[0].data.struct
            return pe.get_data(data.OffsetToData, data.Size)
    return b""


def main():
    exe, arch, version, epoch_file = sys.argv[1:5]
    with open(epoch_file, encoding="ascii") as file:
        epoch = int(file.read())
    major, minor, patch = (int(part) for part in version.split(".")[:3])
    pe = pefile.PE(exe)
    header = pe.OPTIONAL_HEADER
    print(f"    {exe}: DllCharacteristics 0x{header.DllCharacteristics:04x}, subsystem "
          f"{header.MajorSubsystemVersion}.{header.MinorSubsystemVersion}, OS "
          f"{header.MajorOperatingSystemVersion}.{header.MinorOperatingSystemVersion}, image "
          f"{header.MajorImageVersion}.{header.MinorImageVersion}")
    expect("the machine", pe.FILE_HEADER.Machine, MACHINES[arch])
    wanted_flags = ["DYNAMIC_BASE", "NX_COMPAT", "TERMINAL_SERVER_AWARE"]
    if arch == "x86-64":
        wanted_flags.append("HIGH_ENTROPY_VA")
    for flag in wanted_flags:
        expect(f"DllCharacteristics has {flag}",
               bool(header.DllCharacteristics & DLLCHARACTERISTICS[flag]), True)
    expect("subsystem version 6.0 (Windows Vista)",
           (header.MajorSubsystemVersion, header.MinorSubsystemVersion), (6, 0))
    expect("OS version 6.0", (header.MajorOperatingSystemVersion,
                              header.MinorOperatingSystemVersion), (6, 0))
    expect("image version", (header.MajorImageVersion, header.MinorImageVersion), (major, minor))
    expect("the checksum is the image's", header.CheckSum, pe.generate_checksum())
    expect("the time stamp is the build's time", pe.FILE_HEADER.TimeDateStamp, epoch)

    strings = version_strings(pe)
    print(f"    version strings: {strings}")
    for key, wanted in {
        "CompanyName": "the newton authors",
        "FileDescription": "newton",
        "FileVersion": version,
        "ProductVersion": version,
        "ProductName": "newton",
        "InternalName": "newton",
        "OriginalFilename": "newton.exe",
    }.items():
        expect(f"version resource {key}", strings.get(key), wanted)
    expect("version resource LegalCopyright",
           strings.get("LegalCopyright", "").startswith("Copyright (c) "), True)
    fixed = pe.VS_FIXEDFILEINFO[0]
    expect("the fixed file version",
           (fixed.FileVersionMS, fixed.FileVersionLS), ((major << 16) | minor, patch << 16))
    expect("the fixed product version",
           (fixed.ProductVersionMS, fixed.ProductVersionLS), ((major << 16) | minor, patch << 16))

    root = ElementTree.fromstring(manifest(pe))
    identity = root.find(f"{ASM_V1}assemblyIdentity")
    expect("the manifest's version", identity.get("version") if identity is not None else None,
           f"{major}.{minor}.{patch}.0")
    controls = [element.get("version") for element in root.iter(f"{ASM_V1}assemblyIdentity")
                if element.get("name") == "Microsoft.Windows.Common-Controls"]
    expect("common controls 6", controls, ["6.0.0.0"])
    levels = [element.get("level") for element in root.iter(f"{ASM_V3}requestedExecutionLevel")]
    expect("requestedExecutionLevel asInvoker", levels, ["asInvoker"])
    expect("supportedOS: Vista to Windows 10 and 11",
           {element.get("Id") for element in root.iter(f"{COMPATIBILITY}supportedOS")},
           SUPPORTED_OS)
    expect("dpiAware true (system aware)",
           [element.text for element in root.iter(f"{WINDOWS_SETTINGS}dpiAware")], ["true"])
    if not failed:
        print("all checks passed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
