# Sourced by the scripts that start a browser, a window library or Wine: each of those
# writes its settings, caches and menu entries into the user's home folder. Pointed at
# a folder of the tree's build/, they leave the user's own untouched.
#
#   use_private_home FOLDER   HOME, every XDG folder and TMPDIR inside FOLDER, made if
#                             missing

use_private_home() {
  local home="$1"
  mkdir -p "$home/.config" "$home/.local/share" "$home/.local/state" "$home/.cache" \
    "$home/runtime" "$home/tmp"
  chmod 700 "$home/runtime"
  export HOME="$home"
  export XDG_CONFIG_HOME="$home/.config"
  export XDG_DATA_HOME="$home/.local/share"
  export XDG_STATE_HOME="$home/.local/state"
  export XDG_CACHE_HOME="$home/.cache"
  export XDG_RUNTIME_DIR="$home/runtime"
  export TMPDIR="$home/tmp"
}
