#!/usr/bin/env python3
"""The API reference as `make docs` builds it: no warning for the public headers, a brief
description for every public class, and one for every published property of TZAQButton.

    api_reference_test.py SOURCE_DIR OUT_DIR ZAQDESIGNER PACKAGE
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET


def brief(element):
    node = element.find("briefdescription")
    return "".join(node.itertext()).strip() if node is not None else ""


def build_reference(source, out):
    run = subprocess.run(["bash", os.path.join(source, "scripts/make-docs.sh"), out, "--xml", "--strict"],
                         cwd=source, capture_output=True, text=True)
    if run.returncode != 0 or "warning" in run.stderr:
        sys.exit("the reference does not build without warnings:\n" + run.stderr + run.stdout)


def compounds(xml_dir):
    index = ET.parse(os.path.join(xml_dir, "index.xml")).getroot()
    found = {}
    for compound in index.findall("compound"):
        if compound.get("kind") in ("class", "struct"):
            found[compound.get("refid")] = ET.parse(os.path.join(xml_dir, compound.get("refid") + ".xml")).find("compounddef")
    return found


def published_properties(designer, package, out):
    form = os.path.join(out, "one-button.dfm")
    subprocess.run([designer, "place", package, "--form", "80x40", "--class", "TZAQButton", "--name", "B", "--out", form],
                   check=True, capture_output=True)
    listing = subprocess.run([designer, "inspect", package, form, "B"], check=True, capture_output=True, text=True).stdout
    names = []
    for line in listing.splitlines()[1:]:
        name = line.split("=")[0].strip().split(".")[0]
        if name and name not in names:
            names.append(name)
    return names


def documented_members(compound, all_compounds):
    """Names of the documented members of a class and of the classes it derives from."""
    names = set()
    for member in compound.iter("memberdef"):
        if brief(member):
            names.add(member.findtext("name"))
    for base in compound.findall("basecompoundref"):
        if base.get("refid") in all_compounds:
            names |= documented_members(all_compounds[base.get("refid")], all_compounds)
    return names


def main():
    source, out, designer, package = sys.argv[1:5]
    os.makedirs(out, exist_ok=True)
    build_reference(source, out)
    found = compounds(os.path.join(out, "docs", "xml"))
    # A class nested in another's private part is no part of the interface.
    failures = ["class %s (%s) has no brief description" % (c.findtext("compoundname"), c.find("location").get("file"))
                for c in found.values() if not brief(c) and c.get("prot") != "private"]
    button = next(c for c in found.values() if c.findtext("compoundname") == "Zaqbutton::TZAQButton")
    documented = documented_members(button, found)
    for name in published_properties(designer, package, out):
        if name not in documented and "Get" + name not in documented:
            failures.append("published property TZAQButton.%s has no brief description" % name)
    if failures:
        sys.exit("\n".join(failures))
    print("the reference documents %d classes" % len(found))


main()
