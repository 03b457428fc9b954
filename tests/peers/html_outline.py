"""Reads an HTML fragment on standard input with Python's own HTML parser and prints what a
browser or mail client would see in it as JSON: every start tag's name, every href and src, and
the text between the tags (entities resolved)."""
import json
import sys
from html.parser import HTMLParser


class Outline(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = []
        self.hrefs = []
        self.srcs = []
        self.text = []

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        for name, value in attrs:
            if name == "href":
                self.hrefs.append(value)
            elif name == "src":
                self.srcs.append(value)

    def handle_data(self, data):
        self.text.append(data)


outline = Outline()
outline.feed(sys.stdin.buffer.read().decode("utf-8"))
outline.close()
json.dump({"tags": sorted(set(outline.tags)), "hrefs": outline.hrefs, "srcs": outline.srcs,
           "text": "".join(outline.text)}, sys.stdout)
