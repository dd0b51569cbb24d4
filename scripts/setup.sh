# Sourced by ./run, ./test and ./bench: installs what the build needs. The packages in
# SUITE_EXTRA_PACKAGES are wanted but not needed (the fuzz stage, the benchmark peers): when
# they cannot be installed the caller goes on without them.
suite_missing() {
  out=""
  for pkg in "$@"; do dpkg -s "$pkg" >/dev/null 2>&1 || out="$out $pkg"; done
  echo "$out"
}
suite_install() {
  echo "Installing:$*" >&2
  apt-get update -qq >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$@" >/dev/null
}

need=$(suite_missing libncurses-dev libgtest-dev)
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v tmux >/dev/null 2>&1 || need="$need tmux"
if [ -n "$need" ]; then
  if [ "$(id -u)" = 0 ]; then
    suite_install $need || { echo "Could not install:$need" >&2; exit 1; }
  else
    echo "Missing packages. Run: sudo apt-get install -y$need" >&2
    exit 1
  fi
fi

want=$(suite_missing ${SUITE_EXTRA_PACKAGES:-})
if [ -n "$want" ]; then
  if [ "$(id -u)" = 0 ]; then
    suite_install $want || echo "Could not install:$want (going on without them)" >&2
  else
    echo "Optional packages missing (going on without them):$want" >&2
  fi
fi
jobs=${SUITE_JOBS:-$(nproc 2>/dev/null || echo 2)}
