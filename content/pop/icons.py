"""The pop-up's drawn icons, in the cast's style: dark outlines, flat colours, round shapes. Each is
SVG drawn in an 84 x 84 box (make_art.py places it on its card)."""
INK = "#2b1f17"
SKIN = "#fcddad"

def outlined(d, colour, width):
    """A thick line in colour with the dark outline round it."""
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 5}"/>'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}"/>')

SPEAKER = '<path fill="#9ea3ad" d="M8 32 H22 L42 14 V70 L22 52 H8 Z"/><path fill="none" d="M22 32 V52"/>'

ICONS = {
    "sound_on": SPEAKER + outlined("M52 30 Q60 42 52 54", "#3f8fd2", 5) + outlined("M61 20 Q76 42 61 64", "#3f8fd2", 5),
    "sound_off": SPEAKER + outlined("M54 31 L76 53 M76 31 L54 53", "#e64c4c", 6),
    "settings": '<path fill="#61b347" d="M12 26 H30 A9 9 0 1 1 46 26 H64 V40 A9 9 0 1 1 64 58 V76 H12 Z"/>'
                '<circle cx="30" cy="50" r="5" fill="#85cc61" stroke="none"/>',
    "main_menu": '<rect x="54" y="14" width="10" height="20" fill="#9e6638"/>'
                 '<rect x="18" y="38" width="48" height="38" fill="#fce8a8"/>'
                 '<path fill="#e64c4c" d="M8 42 L42 12 L76 42 Z"/>'
                 '<path fill="#4c8ce6" d="M30 76 V60 A7 7 0 0 1 44 60 V76 Z"/>'
                 '<rect x="50" y="50" width="11" height="11" fill="#b8e6ff"/>',
    "sign_in": '<path fill="#f24d59" d="M22 80 V60 A20 18 0 0 1 62 60 V80 Z"/>'
               + outlined("M56 52 L66 22", "#f24d59", 7)
               + '<circle cx="67" cy="18" r="6.5" fill="' + SKIN + '"/>'
               '<circle cx="42" cy="32" r="15" fill="' + SKIN + '"/>'
               '<path fill="#9e6638" d="M27 30 A15 15 0 0 1 57 30 Q48 22 38 24 Q32 25 27 30 Z"/>'
               '<circle cx="37" cy="34" r="2" fill="' + INK + '" stroke="none"/><circle cx="48" cy="34" r="2" fill="' + INK + '" stroke="none"/>'
               '<path fill="none" stroke-width="2" d="M37 40 Q42.5 44 48 40"/>',
    "stop": '<rect x="16" y="6" width="50" height="74" rx="3" fill="#ffde8c"/>'
            '<path fill="#b86b40" d="M16 6 L46 12 V74 L16 80 Z"/>'
            '<circle cx="40" cy="44" r="3.5" fill="#ffd133" stroke-width="2"/>'
            + outlined("M60 43 H78", "#61b347", 5) + '<path fill="#61b347" d="M74 35 L84 43 L74 51 Z"/>',
    "snail": '<path fill="#85cc61" d="M6 72 H74 Q80 72 80 66 V48 A7 7 0 0 0 70 44 L66 62 H10 Q4 64 6 72 Z"/>'
             '<circle cx="38" cy="46" r="22" fill="#f2b84d"/>'
             '<path fill="none" stroke-width="3" d="M38 46 m-2 0 a4 4 0 1 1 6 3 a9 9 0 1 1 -13 -7 a14 14 0 1 1 21 11"/>'
             + outlined("M72 46 L70 32 M77 46 L80 32", "#85cc61", 2)
             + '<circle cx="76" cy="52" r="2" fill="' + INK + '" stroke="none"/>',
    "puppy": '<ellipse cx="38" cy="58" rx="24" ry="15" fill="#db9e5c"/>'
             + outlined("M20 66 V78 M30 68 V78 M46 68 V78 M56 66 V78", "#db9e5c", 5)
             + outlined("M14 54 Q4 48 8 38", "#db9e5c", 4)
             + '<circle cx="60" cy="34" r="16" fill="#db9e5c"/>'
             '<path fill="#9e6638" d="M48 22 Q38 30 44 46 Q50 40 52 26 Z"/>'
             '<ellipse cx="72" cy="40" rx="8" ry="6" fill="#fce8a8"/>'
             '<circle cx="78" cy="37" r="3" fill="' + INK + '" stroke="none"/>'
             '<circle cx="63" cy="30" r="2.5" fill="' + INK + '" stroke="none"/>',
    "rabbit": '<ellipse cx="36" cy="60" rx="24" ry="17" fill="#f2f0eb"/>'
              '<circle cx="12" cy="56" r="7" fill="#ffffff"/>'
              '<ellipse cx="54" cy="18" rx="6" ry="17" fill="#f2f0eb" transform="rotate(-15 54 18)"/>'
              '<ellipse cx="66" cy="20" rx="6" ry="16" fill="#f2f0eb" transform="rotate(15 66 20)"/>'
              '<circle cx="62" cy="44" r="14" fill="#f2f0eb"/>'
              '<ellipse cx="48" cy="76" rx="12" ry="5" fill="#f2f0eb"/>'
              '<circle cx="66" cy="41" r="2.5" fill="' + INK + '" stroke="none"/>'
              '<circle cx="75" cy="47" r="3" fill="#fa8c99" stroke="none"/>',
    "cat": '<path fill="#f2b84d" d="M14 80 V56 A28 24 0 0 1 70 56 V80 Z"/>'
           + outlined("M70 72 Q84 66 78 50", "#f2b84d", 5)
           + '<path fill="#f2b84d" d="M20 20 L26 4 L36 16 Z M64 20 L58 4 L48 16 Z"/>'
           '<circle cx="42" cy="32" r="22" fill="#f2b84d"/>'
           '<circle cx="34" cy="30" r="3" fill="' + INK + '" stroke="none"/><circle cx="50" cy="30" r="3" fill="' + INK + '" stroke="none"/>'
           '<path fill="#fa8c99" stroke-width="1.5" d="M39 37 H45 L42 41 Z"/>'
           '<path fill="none" stroke-width="2" d="M42 41 Q38 46 34 43 M42 41 Q46 46 50 43 M20 36 H30 M54 36 H64"/>',
    "bus": '<rect x="4" y="14" width="76" height="52" rx="9" fill="#ffcc33"/>'
           '<rect x="12" y="22" width="18" height="16" rx="2" fill="#b8e6ff"/><rect x="34" y="22" width="18" height="16" rx="2" fill="#b8e6ff"/>'
           '<rect x="56" y="22" width="18" height="16" rx="2" fill="#b8e6ff"/>'
           '<path fill="none" d="M4 48 H80"/>'
           '<circle cx="22" cy="68" r="9" fill="#4d4d59"/><circle cx="62" cy="68" r="9" fill="#4d4d59"/>'
           '<circle cx="22" cy="68" r="3" fill="#c7c2b8" stroke="none"/><circle cx="62" cy="68" r="3" fill="#c7c2b8" stroke="none"/>',
    "bed": '<rect x="6" y="22" width="10" height="56" rx="3" fill="#9e6638"/>'
           '<rect x="68" y="40" width="10" height="38" rx="3" fill="#9e6638"/>'
           '<rect x="10" y="46" width="64" height="18" fill="#4c8ce6"/>'
           '<rect x="18" y="34" width="22" height="14" rx="6" fill="#ffffff"/>'
           '<path fill="#4c8ce6" d="M36 46 Q52 38 70 46 V64 H36 Z"/>',
    "honey": '<path fill="#f2b84d" d="M18 30 H66 Q78 52 66 78 H18 Q6 52 18 30 Z"/>'
             '<rect x="14" y="20" width="56" height="12" rx="4" fill="#e64c4c"/>'
             '<path fill="#ffd133" d="M22 44 Q42 52 62 44 Q66 50 64 56 Q42 62 20 56 Q18 50 22 44 Z"/>'
             '<rect x="50" y="2" width="6" height="30" rx="3" fill="#9e6638" transform="rotate(20 53 17)"/>',
    "family": '<circle cx="24" cy="22" r="11" fill="' + SKIN + '"/><path fill="#4c8ce6" d="M8 78 V48 A16 14 0 0 1 40 48 V78 Z"/>'
              '<circle cx="60" cy="22" r="11" fill="' + SKIN + '"/><path fill="#f24d59" d="M44 78 V48 A16 14 0 0 1 76 48 V78 Z"/>'
              '<circle cx="42" cy="48" r="9" fill="' + SKIN + '"/><path fill="#61b347" d="M30 80 V68 A12 10 0 0 1 54 68 V80 Z"/>'
              '<path fill="#9e6638" d="M13 20 A11 11 0 0 1 35 20 Q24 14 13 20 Z M49 20 A11 11 0 0 1 71 20 Q72 34 68 30 Q60 14 49 20 Z"/>',
    "hat": '<ellipse cx="42" cy="70" rx="38" ry="9" fill="#4d4d59"/>'
           '<path fill="#4d4d59" d="M20 68 L22 14 Q42 8 62 14 L64 68 Q42 74 20 68 Z"/>'
           '<path fill="#e64c4c" d="M21 52 Q42 58 63 52 L63.5 62 Q42 68 20.5 62 Z"/>',
    "box": '<path fill="#db9e5c" d="M8 32 L42 20 L76 32 V70 L42 80 L8 70 Z"/>'
           '<path fill="#c7894a" d="M42 44 L76 32 V70 L42 80 Z"/>'
           '<path fill="none" d="M8 32 L42 44 L76 32 M42 44 V80"/>'
           '<path fill="#f2c48a" d="M8 32 L-2 20 L32 8 L42 20 Z M76 32 L86 20 L52 8 L42 20 Z"/>',
    "hug": '<path fill="#f24d59" d="M42 76 C10 54 4 34 16 22 C26 12 38 16 42 28 C46 16 58 12 68 22 C80 34 74 54 42 76 Z"/>'
           '<path fill="#ffffff" stroke="none" d="M20 30 Q22 22 30 22 Q24 26 22 34 Z"/>',
    "cards": '<rect x="8" y="18" width="36" height="50" rx="5" fill="#ffffff" transform="rotate(-12 26 43)"/>'
             '<rect x="40" y="16" width="36" height="50" rx="5" fill="#ffffff" transform="rotate(10 58 41)"/>'
             '<path fill="#f24d59" d="M26 36 l4 8 9 1 -7 6 2 9 -8 -5 -8 5 2 -9 -7 -6 9 -1 z" transform="rotate(-12 26 43)"/>'
             '<path fill="#f24d59" d="M58 34 l4 8 9 1 -7 6 2 9 -8 -5 -8 5 2 -9 -7 -6 9 -1 z" transform="rotate(10 58 41)"/>',
    "sorter": '<rect x="6" y="40" width="32" height="38" rx="4" fill="#4c8ce6"/>'
              '<rect x="46" y="40" width="32" height="38" rx="4" fill="#e64c4c"/>'
              '<rect x="14" y="6" width="56" height="26" rx="5" fill="#fff7eb"/>'
              '<text x="42" y="26" text-anchor="middle" font-family="Andika" font-weight="bold" font-size="20" fill="#2b1f17" stroke="none">b  d</text>',
    "label": '<path fill="#fff2cc" stroke-width="3" d="M28 18 L80 18 L80 66 L28 66 L6 42 Z"/>'
             '<circle cx="20" cy="42" r="5" fill="#8cd1fa" stroke-width="2"/>'
             '<text x="54" y="50" text-anchor="middle" font-family="Andika" font-weight="bold" font-size="22" fill="#c74c38" stroke="none">abc</text>',
}
