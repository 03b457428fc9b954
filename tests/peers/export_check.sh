#!/bin/sh
# A parts list exported by partscope-cli as the window exports it, read back by outside programs:
# the workbook by openpyxl (cells, types, links, pictures) with its QR codes decoded by zbarimg,
# and the SAP file decoded from Windows-1252 by iconv. Prints "export read back" when all agree.
# Usage: export_check.sh PARTSCOPE-CLI PYTHON XLSX_OUTLINE.PY WORK_DIR
set -eu
cli=$1 python=$2 outline=$3 dir=$4
rm -rf "$dir"
mkdir -p "$dir"
printf '2\t8100554\n1\t8057748\t\t\t\t\t80\n3\t8021164\t\tMüller Ω\t\t\t\t\t\t\t\t0012345678901234\n' |
    "$cli" pzl make "$dir/list.PZL"
# Line numbers, the photo, the default fields and the customer part number, the type's QR code,
# the datasheet link.
printf '[General]\nExpPhoto=1\nExpDrw=0\nExpSym=0\nQRCodeType=1\nWithLineNumbers=1\nExp11=1\nExpL2=1\n' \
    > "$dir/options.ini"
"$cli" export "$dir/list.PZL" --format xlsx -o "$dir/list.xlsx" --options "$dir/options.ini"
"$python" "$outline" "$dir/list.xlsx" > "$dir/outline.txt"
fail() { echo "export_check: $1" >&2; cat "$dir/outline.txt" >&2; exit 1; }
grep -q '^sheet list (3)$' "$dir/outline.txt" || fail "sheet name"
grep -q ' s "0012345678901234"' "$dir/outline.txt" || fail "number kept as text"
grep -q ' s "Müller Ω"' "$dir/outline.txt" || fail "designation"
grep -q 'link=https://shop.varnok.example/gb/en/a/download-document/datasheet/8100554' "$dir/outline.txt" ||
    fail "datasheet link"
grep -q '^picture B2 ' "$dir/outline.txt" || fail "photo of the first item"
grep -q '^autofilter A1:' "$dir/outline.txt" || fail "auto-filter"
"$python" -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$dir/list.xlsx" "$dir/unzipped"
zbarimg --raw -q "$dir"/unzipped/xl/media/*.png > "$dir/codes.txt" || true
grep -qx 'RMKW-GF-10-10-P-A' "$dir/codes.txt" || fail "QR code of the type"
"$cli" export "$dir/list.PZL" --format sap -o "$dir/list.xls" 2> "$dir/sap-warnings.txt"
grep -q '^partscope-cli: line 3 ' "$dir/sap-warnings.txt" || fail "SAP warning of the lossy line"
iconv -f CP1252 -t UTF-8 "$dir/list.xls" | head -1 | tr -d '\r' > "$dir/sap-first.txt"
printf '17\t0\t10\t8100554\tVarnok\tCompact cylinder RMKW-GF-10-10-P-A\t0\t2\tPCE\t0\t\tRMKW-GF-10-10-P-A\tX\t0\n' |
    cmp -s - "$dir/sap-first.txt" || fail "SAP line"
echo "export read back"
