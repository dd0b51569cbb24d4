# Sourced by ./run, ./test and ./bench: installs what the build needs.
need=""
dpkg -s libncurses-dev >/dev/null 2>&1 || need="$need libncurses-dev"
dpkg -s libgtest-dev >/dev/null 2>&1 || need="$need libgtest-dev"
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v tmux >/dev/null 2>&1 || need="$need tmux"
for pkg in $SUITE_EXTRA_PACKAGES; do
  dpkg -s "$pkg" >/dev/null 2>&1 || need="$need $pkg"
done
if [ -n "$need" ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing:$need" >&2
    apt-get update -qq >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $need >/dev/null
  else
    echo "Missing packages. Run: sudo apt-get install -y$need" >&2
    exit 1
  fi
fi
jobs=$(nproc 2>/dev/null || echo 2)
