; signin.mps -- who is playing?
;
; Quillby stands at his front door beside a name board. The board lists everyone who has
; played; the child clicks a name (or moves to it with the arrow keys) and clicks the green
; tick or presses Enter. A new child just types: letters and blanks go into the list, which
; jumps to a name that begins with them or makes a new one in its place. A child whose name
; is the beginning of a longer one (Ann beside Anna) presses Tab to keep the short one.
; The red cross takes a name off the board, but only after Quillby asks and "yes" is clicked.
; Esc asks whether to leave the game.
;
; Resources of signin.rsc: background and palette 2300; buttons 2301 up, 2302 down, 2303 go,
; 2304 delete, 2305 yes, 2306 no; the list's font 2310; Quillby's lines 2321 to 2333; Quillby
; resting 2340, and saying each line: the line's number plus 20.
;
; Every handler runs to its end in one go, so that quick typing loses no letter.
yield run
SignInBackground 2300 1
; Quillby beside the board: he breathes, blinks and looks about while he waits.
SignInHost 2340
;
; What the game knows: the players, and where the answer goes.
data=QSignInData
;
; The question on the board's top strip.
title=QText 232 66 17 3 0 "who is playing?" 1
;
; The list on the board's cream panel: dark names, the chosen one on a sunny band, typed
; letters in brick red. The numbers are entries of the game palette (content/palette.gpl):
; 90 the panel's cream, 17 the dark outline brown, 236 sunny yellow, 70 brick red; every text
; stands out from its ground by at least 4.5:1.
list=QSelList 60 112 284 186
set list textFontID 2310
set list visibleLines 4
set list listBackgroundColor 90
set list normalTextColor 17
set list selectedTextColor 17
set list highlightedBackgroundColor 236
set list matchedTextColor 70
;
; Everyone who has played before.
players=0
get data nextEntry name
for name#""
[
play list addListEntry name
players=players+1
get data nextEntry name
]
;
up=QPButton 352 112 2301
down=QPButton 352 236 2302
go=QPButton 316 404 2303
bin=QPButton 48 404 2304
keys=QKbdInp
;
; What the board waits for: 0 a player, 1 a yes or a no for the name in doomed, 2 nothing more
; (a player is chosen). Names are only ever data here: no name is compared with a state.
asking=0
doomed=""
letters="abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ "
;
procedure refresh
[
get list canScrollListUp can
set up enabled can
get list canScrollListDown can
set down enabled can
]
;
procedure onUp
[
get data signInEnabled on
if on#0
[
SignInSound 2323 0 2343
play list scrollListPageUp
call refresh
]
]
;
procedure onDown
[
get data signInEnabled on
if on#0
[
SignInSound 2324 0 2344
play list scrollListPageDown
call refresh
]
]
;
; The green tick: the highlighted name plays. A typed name that is on the board already,
; or no name at all, is refused with a word from Quillby.
procedure onGo
[
get data signInEnabled on
if on#0
[
if asking=0
[
get list entryIsValid valid
get list entryIsNew isnew
get list currentEntry who
if valid=0
[
if isnew=1
SignInSound 2329 0 2349
else
SignInSound 2330 0 2350
]
else
[
set data selectedEntry who
set data exitFlag isnew
if isnew=1
SignInSound 2332 0 2352
else
SignInSound 2325 0 2345
; Nothing more is taken while Quillby says goodbye.
asking=2
pause 3
exit
]
]
]
]
;
; The red cross: Quillby asks first, aloud and on the board.
procedure onDelete
[
get data signInEnabled on
if on#0
[
if asking=0
[
get list currentEntry who
get list entryIsNew isnew
if who=""
SignInSound 2330 0 2350
else
[
if isnew=1
SignInSound 2330 0 2350
else
[
asking=1
doomed=who
set title caption "take "+who+" off the list?"
yes=QPButton 150 404 2305
no=QPButton 230 404 2306
set yes hit onYes
set no hit onNo
SignInSound 2326 0 2346
]
]
]
]
]
;
procedure onYes
[
play list deleteEntry
play data notifyEntryDeleted doomed
call endQuestion
SignInSound 2327 0 2347
]
;
procedure onNo
[
call endQuestion
SignInSound 2328 0 2348
]
;
procedure endQuestion
[
asking=0
doomed=""
set title caption "who is playing?"
drop yes
drop no
call refresh
]
;
procedure onFull
[
SignInSound 2331 0 2351
]
;
procedure onKey
[
get keys key k
get data signInEnabled on
if on#0
[
if asking=0
call handleKey k
else
[
if asking=1
[
if k="Esc"
call onNo
]
]
]
]
;
procedure handleKey k
[
if k="Enter"
call onGo
if k="Esc"
SignInCheckExit
if k="Up"
play list moveHighlightUp
if k="Down"
play list moveHighlightDown
if k="PageUp"
play list scrollListPageUp
if k="PageDown"
play list scrollListPageDown
if k="Backspace"
play list deleteChar
if k="Delete"
call onDelete
if k="Tab"
[
get list entryIsNew isnew
get list canDeleteChar typing
if isnew=0
[
if typing=1
play list startNewEntry
]
]
if ~k=1
[
if k@letters>0
[
get list canAddChar room
if room=1
play list addChar k
]
]
call refresh
]
;
set up hit onUp
set down hit onDown
set go hit onGo
set bin hit onDelete
set keys keyPressed onKey
set list entrySelected onGo
set list listFull onFull
call refresh
;
; Quillby waves and says hello, then points at the board and says what to do: to a child
; facing an empty board, to type a name. From then on the board waits for the child.
SignInSound 2321 0 2341
pause 3
if players=0
[
set title caption "what is your name?"
SignInSound 2333 0 2353
]
else
SignInSound 2322 0 2342
wait
