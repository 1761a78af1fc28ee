# Where things are, in logical pixels of each window's client area (twips / 15), and their colours.

START_TITLE="Nombre de joueurs"
START_OK_X=104 START_OK_Y=188           # Command1 "OK": 960, 2640, 1215 × 375
START_OPTION1_X=48 START_OPTION1_Y=48   # Option1: 600, 600, 255 × 255
START_OPTION2_X=48 START_OPTION2_Y=112  # Option2: 600, 1560, 255 × 255

GAME_TITLE="Vormex invaders niveau 1"
BOX_TITLE="Vormex"
GROUND_X=20 GROUND_Y=460 GROUND_COLOUR=ffc080      # Shape1: 0, 6600, 11520 × 1500
CANNON1_X=373 CANNON1_Y=433 CANNON1_COLOUR=80ffff  # Shape2: 5500, 6400, 220 × 200
CANNON2_X=507 CANNON2_Y=433 CANNON2_COLOUR=80ff80  # Shape5: 7500, 6400, 220 × 200
SKY_X=700 SKY_Y=300 BLACK=000000
FORMATION_X=150 FORMATION_Y=60 FORMATION_WIDTH=480 FORMATION_HEIGHT=140  # the invaders' first second

DEFEAT_TITLE="Form3"
DEFEAT_TAUNT_X=136 DEFEAT_TAUNT_Y=64  # Command1 "perdu": 960, 600, 2175 × 735
DEFEAT_QUIT_X=200 DEFEAT_QUIT_Y=356   # Command5 "Quitter": 2040, 5040, 1935 × 615

# Starts the program on a fresh display and returns once its start window is drawn and still: its
# id in START_WINDOW, that shot in START_SHOT. Run it, and the next one, in the scenario's own shell,
# not in $(...), so that what the display's start records stays for the cleanup.
e2e_start_program() {
  e2e_start_display
  e2e_start_game
  START_WINDOW=$(e2e_wait_window "$START_TITLE")
  START_SHOT=$(e2e_shoot_still "$START_WINDOW" start-window)
}

# Starts the program and clicks OK in the start window (one player); returns once the game window
# is on screen, its id in GAME_WINDOW.
e2e_start_one_player_game() {
  e2e_start_program
  e2e_click "$START_WINDOW" $START_OK_X $START_OK_Y
  GAME_WINDOW=$(e2e_wait_window "$GAME_TITLE")
}

# A shot of the game window once its level is on screen: the ground drawn in its colour (a window
# is mapped before its first paint has reached the screen). Named game-window unless named.
e2e_shoot_game_window() { e2e_shoot_when "$1" "${2:-game-window}" 10 e2e_pixel_is $GROUND_X $GROUND_Y $GROUND_COLOUR; }
