#!/usr/bin/env python3
"""Writes the tool-button faces, the logo and the corner picture as SVG.

Every face is a light symbol on a dark blue disc (32 x 32) or a dark blue
pill (60 x 30, the operator button), in three looks: normal, hover (a
brighter disc and rim) and pressed (a darker disc, the symbol nudged down and
right). The corners outside the disc stay transparent, so the window's own
blue shows there. Run it from anywhere; it writes beside itself.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#eef3ff"

LOOKS = {
    "normal":  {"top": "#2a4bb8", "bottom": "#0b1f7a", "rim": "#7f97e6", "dx": 0, "ink": INK},
    "hover":   {"top": "#4a6fe0", "bottom": "#1a3aa6", "rim": "#d6e0ff", "dx": 0, "ink": "#ffffff"},
    "pressed": {"top": "#081560", "bottom": "#14308f", "rim": "#5d74c4", "dx": 1, "ink": "#d8e2ff"},
    # Greyed: nothing to go to (Back and Forward at the ends of the history).
    "disabled": {"top": "#2f3866", "bottom": "#1c2348", "rim": "#4c557f", "dx": 0, "ink": "#7a82a8"},
    # The keyboard focus: the normal face in a yellow ring.
    "focus":   {"top": "#2a4bb8", "bottom": "#0b1f7a", "rim": "#ffd84a", "dx": 0, "ink": INK,
                "rim_width": 2.6},
}

# Symbols in a 32 x 32 box, drawn with stroke/fill colour {ink}.
SYMBOLS = {
    "search": """
  <circle cx="14" cy="14" r="6" fill="none" stroke="{ink}" stroke-width="2.6"/>
  <line x1="18.5" y1="18.5" x2="24" y2="24" stroke="{ink}" stroke-width="3.6" stroke-linecap="round"/>""",
    "headwords": """
  <polyline points="16,9 9,16 16,23" fill="none" stroke="{ink}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
  <polyline points="23,9 16,16 23,23" fill="none" stroke="{ink}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>""",
    "fulltext": """
  <polyline points="9,9 16,16 9,23" fill="none" stroke="{ink}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
  <polyline points="16,9 23,16 16,23" fill="none" stroke="{ink}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>""",
    "help": """
  <path d="M11.5,12.5 A4.8,4.8 0 1 1 18.6,16.6 C17,17.6 16,18.4 16,20.2 V21" fill="none" stroke="{ink}" stroke-width="3" stroke-linecap="round"/>
  <circle cx="16" cy="25.2" r="1.9" fill="{ink}"/>""",
    "copy": """
  <rect x="8" y="6.5" width="11" height="14" rx="1" fill="none" stroke="{ink}" stroke-width="1.8"/>
  <rect x="13" y="11.5" width="11" height="14" rx="1" fill="{ink}"/>
  <line x1="15.5" y1="15.5" x2="21.5" y2="15.5" stroke="#0b1f7a" stroke-width="1.3"/>
  <line x1="15.5" y1="18.5" x2="21.5" y2="18.5" stroke="#0b1f7a" stroke-width="1.3"/>
  <line x1="15.5" y1="21.5" x2="19.5" y2="21.5" stroke="#0b1f7a" stroke-width="1.3"/>""",
    "back": """
  <g fill="{ink}">
    <ellipse cx="11.5" cy="21" rx="2.8" ry="4.6" transform="rotate(-12 11.5 21)"/>
    <circle cx="9.4" cy="14.6" r="0.9"/><circle cx="11.1" cy="14.0" r="0.9"/><circle cx="12.8" cy="14.1" r="0.9"/><circle cx="14.3" cy="14.8" r="0.8"/>
    <ellipse cx="20.5" cy="13" rx="2.8" ry="4.6" transform="rotate(12 20.5 13)"/>
    <circle cx="17.7" cy="6.8" r="0.8"/><circle cx="19.2" cy="6.1" r="0.9"/><circle cx="20.9" cy="6.0" r="0.9"/><circle cx="22.6" cy="6.6" r="0.9"/>
  </g>""",
    # Back's footprints walking the other way.
    "forward": """
  <g fill="{ink}" transform="translate(32 0) scale(-1 1)">
    <ellipse cx="11.5" cy="21" rx="2.8" ry="4.6" transform="rotate(-12 11.5 21)"/>
    <circle cx="9.4" cy="14.6" r="0.9"/><circle cx="11.1" cy="14.0" r="0.9"/><circle cx="12.8" cy="14.1" r="0.9"/><circle cx="14.3" cy="14.8" r="0.8"/>
    <ellipse cx="20.5" cy="13" rx="2.8" ry="4.6" transform="rotate(12 20.5 13)"/>
    <circle cx="17.7" cy="6.8" r="0.8"/><circle cx="19.2" cy="6.1" r="0.9"/><circle cx="20.9" cy="6.0" r="0.9"/><circle cx="22.6" cy="6.6" r="0.9"/>
  </g>""",
    "options": """
  <rect x="8" y="10" width="13" height="13" rx="1.5" fill="none" stroke="{ink}" stroke-width="2.2"/>
  <polyline points="10.5,16 14.5,20.5 24,7.5" fill="none" stroke="{ink}" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>""",
    "textsize": """
  <polyline points="5,24 9.5,12 14,24" fill="none" stroke="{ink}" stroke-width="2" stroke-linejoin="round"/>
  <line x1="6.7" y1="20" x2="12.3" y2="20" stroke="{ink}" stroke-width="1.8"/>
  <polyline points="14.5,25 20.5,7 26.5,25" fill="none" stroke="{ink}" stroke-width="2.8" stroke-linejoin="round"/>
  <line x1="17" y1="19" x2="24" y2="19" stroke="{ink}" stroke-width="2.4"/>""",
    "games": """
  <rect x="5.5" y="8" width="10" height="10" rx="1.5" fill="{ink}"/>
  <rect x="16.5" y="14" width="10" height="10" rx="1.5" fill="{ink}"/>
  <polyline points="7.8,16 10.5,10 13.2,16" fill="none" stroke="#0b1f7a" stroke-width="1.5" stroke-linejoin="round"/>
  <line x1="8.8" y1="14" x2="12.2" y2="14" stroke="#0b1f7a" stroke-width="1.3"/>
  <path d="M19.3,16 V22 H22.3 A1.6,1.6 0 0 0 22.3,19 H19.3 M19.3,19 H22 A1.5,1.5 0 0 0 22,16 H19.3" fill="none" stroke="#0b1f7a" stroke-width="1.4"/>""",
    "print": """
  <rect x="10" y="6" width="12" height="7" fill="{ink}"/>
  <rect x="6" y="12" width="20" height="10" rx="2" fill="none" stroke="{ink}" stroke-width="2"/>
  <rect x="10" y="18.5" width="12" height="8" fill="{ink}"/>
  <line x1="12" y1="21.5" x2="20" y2="21.5" stroke="#0b1f7a" stroke-width="1.2"/>
  <line x1="12" y1="24" x2="18" y2="24" stroke="#0b1f7a" stroke-width="1.2"/>""",
    "cancel": """
  <line x1="10" y1="10" x2="22" y2="22" stroke="{ink}" stroke-width="3.4" stroke-linecap="round"/>
  <line x1="22" y1="10" x2="10" y2="22" stroke="{ink}" stroke-width="3.4" stroke-linecap="round"/>""",
    "history": """
  <circle cx="16.5" cy="16.5" r="8.5" fill="none" stroke="{ink}" stroke-width="2.2"/>
  <polyline points="16.5,11 16.5,16.5 20.5,19" fill="none" stroke="{ink}" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>
  <path d="M5.5,12.5 L8.2,16.6 L11.6,13" fill="none" stroke="{ink}" stroke-width="1.9" stroke-linecap="round" stroke-linejoin="round"/>""",
    "star": """
  <polygon points="16.0,7.3 18.4,13.6 25.0,13.9 19.8,18.0 21.6,24.5 16.0,20.8 10.4,24.5 12.2,18.0 7.0,13.9 13.6,13.6" fill="none" stroke="{ink}" stroke-width="2" stroke-linejoin="round"/>""",
    "star-on": """
  <polygon points="16.0,7.3 18.4,13.6 25.0,13.9 19.8,18.0 21.6,24.5 16.0,20.8 10.4,24.5 12.2,18.0 7.0,13.9 13.6,13.6" fill="#ffd24a" stroke="{ink}" stroke-width="1.6" stroke-linejoin="round"/>""",
    "lists": """
  <g fill="{ink}"><circle cx="9" cy="10.5" r="1.8"/><circle cx="9" cy="16.5" r="1.8"/><circle cx="9" cy="22.5" r="1.8"/></g>
  <g stroke="{ink}" stroke-width="2.2" stroke-linecap="round"><line x1="13" y1="10.5" x2="24" y2="10.5"/><line x1="13" y1="16.5" x2="24" y2="16.5"/><line x1="13" y1="22.5" x2="21" y2="22.5"/></g>""",
    "about": """
  <circle cx="16" cy="9" r="2.4" fill="{ink}"/>
  <path d="M12.5,13.5 H17.8 V22.5 H20 V25 H12.5 V22.5 H14.7 V16 H12.5 Z" fill="{ink}"/>""",
}

# Faces by resource number: (symbol, look).
FACES = {
    186: ("search", "normal"), 184: ("search", "pressed"), 185: ("search", "hover"),
    189: ("headwords", "normal"), 187: ("headwords", "pressed"), 188: ("headwords", "hover"),
    201: ("fulltext", "normal"), 199: ("fulltext", "pressed"), 200: ("fulltext", "hover"),
    224: ("help", "normal"), 225: ("help", "pressed"), 223: ("help", "hover"),
    218: ("copy", "normal"), 219: ("copy", "pressed"), 217: ("copy", "hover"),
    215: ("back", "normal"), 216: ("back", "pressed"), 214: ("back", "hover"),
    221: ("options", "normal"), 222: ("options", "pressed"), 220: ("options", "hover"),
    212: ("textsize", "normal"), 213: ("textsize", "pressed"), 211: ("textsize", "hover"),
    352: ("games", "normal"), 350: ("games", "pressed"), 351: ("games", "hover"),
    355: ("about", "normal"), 353: ("about", "pressed"), 354: ("about", "hover"),
    358: ("print", "normal"), 356: ("print", "pressed"), 357: ("print", "hover"),
    363: ("cancel", "normal"), 365: ("cancel", "pressed"), 364: ("cancel", "hover"),
    600: ("history", "normal"), 601: ("history", "pressed"), 602: ("history", "hover"),
    603: ("star", "normal"), 604: ("star", "pressed"), 605: ("star", "hover"),
    606: ("star-on", "normal"), 607: ("star-on", "pressed"), 608: ("star-on", "hover"),
    609: ("lists", "normal"), 610: ("lists", "pressed"), 611: ("lists", "hover"),
    # Faces of this program beyond the original set: Forward, the greyed
    # Back and Forward, and the focus faces.
    901: ("forward", "normal"), 902: ("forward", "pressed"), 903: ("forward", "hover"),
    904: ("back", "disabled"), 905: ("forward", "disabled"),
    910: ("search", "focus"), 911: ("headwords", "focus"), 912: ("fulltext", "focus"),
    913: ("help", "focus"), 914: ("copy", "focus"), 915: ("back", "focus"),
    916: ("options", "focus"), 917: ("textsize", "focus"), 918: ("games", "focus"),
    919: ("about", "focus"), 920: ("forward", "focus"),
    924: ("history", "focus"), 925: ("star", "focus"), 926: ("star-on", "focus"),
    927: ("lists", "focus"),
}
OPERATOR_FACES = {
    204: ("and", "normal"), 202: ("and", "pressed"), 203: ("and", "hover"),
    210: ("or", "normal"), 208: ("or", "pressed"), 209: ("or", "hover"),
    207: ("not", "normal"), 205: ("not", "pressed"), 206: ("not", "hover"),
    921: ("and", "focus"), 922: ("or", "focus"), 923: ("not", "focus"),
}


def gradient(look):
    return f"""  <defs>
    <linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{look['top']}"/>
      <stop offset="1" stop-color="{look['bottom']}"/>
    </linearGradient>
  </defs>"""


def round_face(symbol, look_name):
    look = LOOKS[look_name]
    body = SYMBOLS[symbol].format(ink=look["ink"])
    d = look["dx"]
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
{gradient(look)}
  <circle cx="16" cy="16" r="15" fill="url(#g)" stroke="{look['rim']}" stroke-width="{look.get('rim_width', 1.4)}"/>
  <g transform="translate({d} {d})">{body}
  </g>
</svg>
"""


def operator_face(word, look_name):
    look = LOOKS[look_name]
    d = look["dx"]
    ink = look["ink"]
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="60" height="30" viewBox="0 0 60 30">
{gradient(look)}
  <rect x="1" y="1" width="58" height="28" rx="13" fill="url(#g)" stroke="{look['rim']}" stroke-width="{look.get('rim_width', 1.4)}"/>
  <g transform="translate({d} {d})">
    <text x="25" y="20" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" font-size="14" fill="{ink}">{word}</text>
    <path d="M43,12 H52 L47.5,18.5 Z" fill="{ink}"/>
  </g>
</svg>
"""


LOGO = """<svg xmlns="http://www.w3.org/2000/svg" width="129" height="35" viewBox="0 0 129 35">
  <text x="64.5" y="20" text-anchor="middle" font-family="DejaVu Serif" font-weight="bold" font-size="19" letter-spacing="0.5" fill="#fff8d0">Lexivara</text>
  <line x1="14" y1="24" x2="115" y2="24" stroke="#8fa8ff" stroke-width="0.8"/>
  <text x="64.5" y="33" text-anchor="middle" font-family="DejaVu Sans" font-size="8.5" letter-spacing="1" fill="#c8d4ff">VANTINE EDITION</text>
</svg>
"""

CORNER = """<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">
  <g stroke-linecap="round" stroke-width="1.4">
    <line x1="14" y1="3" x2="3" y2="14" stroke="#9fb3f0"/>
    <line x1="14" y1="7.5" x2="7.5" y2="14" stroke="#9fb3f0"/>
    <line x1="14" y1="12" x2="12" y2="14" stroke="#9fb3f0"/>
  </g>
</svg>
"""


# The games window's buttons: a light rounded face the caption is drawn
# over in black (60 x 30 and 80 x 30), and the tick and the cross shown
# beside the letter box when a word is judged (17 x 15).
def game_face(width):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="30" viewBox="0 0 {width} 30">
  <defs>
    <linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffffff"/>
      <stop offset="0.5" stop-color="#e4ebfa"/>
      <stop offset="1" stop-color="#c3d0ef"/>
    </linearGradient>
  </defs>
  <rect x="1.5" y="2.5" width="{width - 3}" height="25" rx="11" fill="url(#g)" stroke="#6f86c6" stroke-width="1.2"/>
  <rect x="4" y="4.5" width="{width - 8}" height="8" rx="4" fill="#ffffff" opacity="0.6"/>
</svg>
"""


TICK = """<svg xmlns="http://www.w3.org/2000/svg" width="17" height="15" viewBox="0 0 17 15">
  <polyline points="2,8 6.5,12.5 15,2.5" fill="none" stroke="#1a9a2a" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
"""

CROSS = """<svg xmlns="http://www.w3.org/2000/svg" width="17" height="15" viewBox="0 0 17 15">
  <g stroke="#d21f1f" stroke-width="3" stroke-linecap="round">
    <line x1="3.5" y1="2.5" x2="13.5" y2="12.5"/>
    <line x1="13.5" y1="2.5" x2="3.5" y2="12.5"/>
  </g>
</svg>
"""

GAME_ART = {
    "game-button.svg": game_face(60),
    "game-button-wide.svg": game_face(80),
    "tick.svg": TICK,
    "cross.svg": CROSS,
}


def write(name, text):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    for number, (symbol, look) in FACES.items():
        write(f"{symbol}-{look}.svg", round_face(symbol, look))
    for number, (word, look) in OPERATOR_FACES.items():
        write(f"operator-{word}-{look}.svg", operator_face(word, look))
    write("logo.svg", LOGO)
    write("corner-grip.svg", CORNER)
    for name, text in GAME_ART.items():
        write(name, text)
    names = [f"{s}-{l}.svg" for s, l in FACES.values()]
    names += [f"operator-{w}-{l}.svg" for w, l in OPERATOR_FACES.values()]
    names += ["logo.svg", "corner-grip.svg"] + list(GAME_ART)
    with open(os.path.join(HERE, "art.qrc"), "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/lexvra/art\">\n")
        for n in sorted(names):
            f.write(f"    <file>{n}</file>\n")
        f.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
