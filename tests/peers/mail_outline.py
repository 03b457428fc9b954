"""Reads a mail message on standard input with Python's own e-mail parser and prints what a mail
program would make of it as JSON: the headers in order (decoded), every defect the parser found
in the message, its parts or its headers, the content types of all parts, and the decoded plain
text and HTML bodies."""
import email.policy
import json
import sys
from email.parser import BytesParser

message = BytesParser(policy=email.policy.default).parsebytes(sys.stdin.buffer.read())

header_names = []
headers = {}
defects = []
parts = []
text = None
html = None
for part in message.walk():
    defects.extend(type(d).__name__ for d in part.defects)
    for name, value in part.items():
        defects.extend(type(d).__name__ for d in getattr(value, "defects", ()))
    parts.append(part.get_content_type())
    if part.is_multipart():
        continue
    if part.get_content_type() == "text/plain" and text is None:
        text = part.get_content()
    elif part.get_content_type() == "text/html" and html is None:
        html = part.get_content()

for name, value in message.items():
    header_names.append(name)
    headers[name] = str(value)

json.dump({"header_names": header_names, "headers": headers, "defects": defects, "parts": parts,
           "text": text, "html": html}, sys.stdout)
