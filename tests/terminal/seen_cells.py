#!/usr/bin/env python3
"""Prints what each cell of a `tmux capture-pane -e` shows, one cell per item: for a half
block its upper and lower colour, for a blank its background twice, else the character and
its colours. Two captures showing the same picture print the same, however the terminal's
bytes got there (an upper half in one colour is a lower half in the other)."""
import re
import sys

TOKEN = re.compile(r'\x1b\[([0-9;]*)m|(.)')


def seen(line):
    fg = bg = 'default'
    cells = []
    for esc, ch in TOKEN.findall(line):
        if not ch:
            params = esc.split(';') if esc else ['0']
            i = 0
            while i < len(params):
                p = params[i]
                if p in ('0', ''):
                    fg = bg = 'default'
                elif p == '39':
                    fg = 'default'
                elif p == '49':
                    bg = 'default'
                elif p in ('38', '48') and i + 4 < len(params) and params[i + 1] == '2':
                    colour = ','.join(params[i + 2:i + 5])
                    if p == '38':
                        fg = colour
                    else:
                        bg = colour
                    i += 4
                i += 1
        elif ch == '\u2580':
            cells.append(fg + '/' + bg)
        elif ch == '\u2584':
            cells.append(bg + '/' + fg)
        elif ch == ' ':
            cells.append(bg + '/' + bg)
        else:
            cells.append(ch + ':' + fg + '/' + bg)
    return ' '.join(cells)


for text in sys.stdin:
    print(seen(text.rstrip('\n')))
