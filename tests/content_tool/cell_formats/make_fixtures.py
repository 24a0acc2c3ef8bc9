#!/usr/bin/python3
# Writes the cell-format fixtures beside this script: one sheet typed into LibreOffice Calc
# cell by cell as a teacher types (Hebrew locale, so dates read day first), saved as ODS and
# XLSX, then read by Gnumeric's ssconvert and saved again by it. The tests read the files
# only; run this by hand (it needs libreoffice-calc-nogui, python3-uno and gnumeric).
import os
import shutil
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.lang import Locale
from com.sun.star.table import CellRangeAddress

HERE = os.path.dirname(os.path.abspath(__file__))

# Column A names what column B holds; B is typed as the text shown here, then given the
# number format when one is named. C2:C4 is one merged cell.
ROWS = [
    ("what", "cell", None),
    ("general", "3.5", None),
    ("two decimals", "3.5", "0.00"),
    ("thousands", "1234567", "#,##0"),
    ("percent", "75%", None),
    ("fraction typed", "3/4", None),
    ("full date", "14/05/1948", None),
    ("ratio typed", "1:3", None),
    ("text", "007", "@"),
    ("formula", "=2+3*4", None),
    ("formula error", "=1/0", None),
    ("boolean", "=1=1", None),
    ("fraction typed as d/m", "3/4", "D/M"),
    ("ratio typed as h:mm", "1:3", "H:MM"),
]
MERGED_TEXT = "2"
MERGED_AREA = (2, 1, 2, 3)  # column C (2), rows 2..4 (indices 1..3)


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(profile):
    # A new profile is made on a first start that then ends.
    subprocess.run(["soffice", "--headless", "--norestore", "--terminate_after_init",
                    "-env:UserInstallation=file://" + profile], check=True)
    office = subprocess.Popen([
        "soffice", "--headless", "--invisible", "--norestore", "--nologo",
        "-env:UserInstallation=file://" + profile,
        "--accept=socket,host=127.0.0.1,port=2083;urp;"])
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(120):
        try:
            return office, resolver.resolve(
                "uno:socket,host=127.0.0.1,port=2083;urp;StarOffice.ComponentContext")
        except Exception:
            time.sleep(0.5)
    sys.exit("LibreOffice did not start")


def set_locale(manager, context, locale):
    provider = manager.createInstanceWithContext(
        "com.sun.star.configuration.ConfigurationProvider", context)
    access = provider.createInstanceWithArguments(
        "com.sun.star.configuration.ConfigurationUpdateAccess",
        (prop("nodepath", "/org.openoffice.Setup/L10N"),))
    access.setPropertyValue("ooSetupSystemLocale", locale)
    access.commitChanges()


def type_into(doc, dispatcher, sheet, column, row, text):
    frame = doc.getCurrentController().getFrame()
    name = sheet.getCellByPosition(column, row).AbsoluteName
    dispatcher.executeDispatch(frame, ".uno:GoToCell", "", 0, (prop("ToPoint", name),))
    dispatcher.executeDispatch(frame, ".uno:EnterString", "", 0, (prop("StringName", text),))
    # Enter: the typed text is read as a number, a date or a formula.
    dispatcher.executeDispatch(frame, ".uno:GoToCell", "", 0, (prop("ToPoint", "$E$20"),))


def format_code(doc, code):
    formats = doc.getNumberFormats()
    locale = Locale("en", "US", "")
    key = formats.queryKey(code, locale, False)
    return key if key != -1 else formats.addNew(code, locale)


def main():
    profile = tempfile.mkdtemp(prefix="himur-lo-")
    office, context = connect(profile)
    try:
        manager = context.ServiceManager
        set_locale(manager, context, "he-IL")
        desktop = manager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        dispatcher = manager.createInstanceWithContext(
            "com.sun.star.frame.DispatchHelper", context)
        doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                           (prop("Hidden", True),))
        sheet = doc.Sheets.getByIndex(0)
        sheet.Name = "cells"
        for row, (label, typed, code) in enumerate(ROWS):
            sheet.getCellByPosition(0, row).setString(label)
            if code is not None:
                sheet.getCellByPosition(1, row).NumberFormat = format_code(doc, code)
            type_into(doc, dispatcher, sheet, 1, row, typed)
        column, first, _, last = MERGED_AREA
        sheet.getCellByPosition(column, first).setFormula(MERGED_TEXT)
        sheet.getCellRangeByPosition(column, first, column, last).merge(True)
        for name, filter_name in (("libreoffice.ods", "calc8"),
                                  ("libreoffice.xlsx", "Calc Office Open XML")):
            doc.storeToURL("file://" + os.path.join(HERE, name),
                           (prop("FilterName", filter_name),))
        doc.close(True)
    finally:
        office.terminate()
        office.wait()
        shutil.rmtree(profile, ignore_errors=True)
    for name in ("gnumeric.xlsx", "gnumeric.ods"):
        subprocess.run(["ssconvert", os.path.join(HERE, "libreoffice.ods"),
                        os.path.join(HERE, name)], check=True)


if __name__ == "__main__":
    main()
