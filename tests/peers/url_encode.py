"""Encodes each text of a JSON list on standard input with Python's own URL quoting and prints
the results as JSON: the path form (Latin-1 characters as one byte, others as their UTF-8 bytes,
only letters, digits and "-._~" kept) and the form form (quote_plus over UTF-8, "!'()*" kept)."""
import json
import sys
from urllib.parse import quote, quote_plus


def path_form(text):
    data = b"".join(c.encode("latin-1") if ord(c) <= 0xFF else c.encode("utf-8") for c in text)
    return quote(data, safe="")


texts = json.load(sys.stdin)
json.dump({"path": [path_form(t) for t in texts],
           "form": [quote_plus(t, safe="!'()*") for t in texts]}, sys.stdout)
