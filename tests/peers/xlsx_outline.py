"""Reads an .xlsx workbook with openpyxl and prints what a spreadsheet program finds in it, one
fact a line: the sheets in order; per sheet every cell holding a value with its type (s text,
n number), the value as JSON, its solid fill, font colour and size when not the default, thin
border and link target; the column widths in
whole characters, the row heights set in points, the auto-filter's range, and every picture with
the cell of its top-left corner, its offset there and its height in whole points."""
import json
import sys

import openpyxl
from openpyxl.utils import column_index_from_string, get_column_letter

EMU_PER_PIXEL = 9525
EMU_PER_POINT = 12700


def number(value):
    return str(int(value)) if float(value).is_integer() else repr(float(value))


def cell_line(cell):
    if cell.data_type == "s":
        shown = json.dumps(cell.value, ensure_ascii=False)
    else:
        shown = number(cell.value)
    parts = [cell.coordinate, cell.data_type, shown]
    if cell.fill is not None and cell.fill.fill_type == "solid":
        parts.append("fill=" + str(cell.fill.fgColor.rgb)[-6:])
    if cell.font is not None and cell.font.sz is not None and float(cell.font.sz) != 11:
        colour = cell.font.color.rgb if cell.font.color is not None else None
        parts.append("font=%s/%g" % (colour[-6:] if isinstance(colour, str) else "-", float(cell.font.sz)))
    sides = (cell.border.left, cell.border.right, cell.border.top, cell.border.bottom)
    if all(side is not None and side.style == "thin" for side in sides):
        parts.append("border")
    if cell.hyperlink is not None:
        parts.append("link=" + str(cell.hyperlink.target))
    return " ".join(parts)


def row_height(sheet, row):
    height = sheet.row_dimensions[row].height
    return 15.0 if height is None else height


def picture_line(sheet, picture):
    start, end = picture.anchor._from, picture.anchor.to
    height = sum(row_height(sheet, r + 1) for r in range(start.row, end.row))
    height += (end.rowOff - start.rowOff) / EMU_PER_POINT
    offset = "+%d,%dpx" % (start.colOff // EMU_PER_PIXEL, start.rowOff // EMU_PER_PIXEL)
    return "picture %s%d %s %dpt" % (get_column_letter(start.col + 1), start.row + 1, offset, round(height))


def outline(path):
    book = openpyxl.load_workbook(path)
    for sheet in book.worksheets:
        print("sheet " + sheet.title)
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    print(cell_line(cell))
        widths = [(letter, dim.width) for letter, dim in sorted(sheet.column_dimensions.items(), key=lambda item: column_index_from_string(item[0]))
                  if dim.customWidth]
        if widths:
            print("widths " + " ".join("%s=%d" % (letter, int(width)) for letter, width in widths))
        heights = [(r, dim.height) for r, dim in sorted(sheet.row_dimensions.items()) if dim.height is not None]
        if heights:
            print("heights " + " ".join("%d=%g" % (r, height) for r, height in heights))
        print("autofilter " + (sheet.auto_filter.ref or "-"))
        print("pictures %d" % len(sheet._images))
        for picture in sheet._images:
            print(picture_line(sheet, picture))


outline(sys.argv[1])
