#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any is missing.
# Sourced by run.sh and test.sh. As an ordinary user it prints the apt-get line to run instead.
PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-noto-core fonts-tlwg-loma-otf
  xvfb xauth clang-format
  libicu-dev locales
  clang libclang-rt-14-dev
  libimgui-dev
)

eggfront_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

# One locale that writes numbers with a decimal comma, so that the test of the locale-free save
# runs instead of skipping. Generated only as root; nothing to do when it exists.
eggfront_comma_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  [ "$(id -u)" -eq 0 ] || return 0
  if [ -f /etc/locale.gen ] && grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen; then
    sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  elif ! grep -qs '^de_DE.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  fi
  locale-gen >/dev/null || echo "locale-gen failed: the locale test will skip" >&2
}

eggfront_install_deps() {
  local missing
  missing=$(eggfront_missing_packages)
  if [ -z "$missing" ]; then
    eggfront_comma_locale
    return 0
  fi
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing >/dev/null || {
      echo "apt-get failed to install: $missing" >&2
      return 1
    }
    eggfront_comma_locale
  else
    echo "Missing Debian packages. Run:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    return 1
  fi
}

# Configures a build folder: a new one with Ninja, which compiles a target's files while the
# libraries it links are still being built (make waits for them); one that exists keeps the
# generator it was made with, as cmake requires. The folder comes first, then cmake's own options.
eggfront_configure() {
  local dir=$1
  shift
  if [ -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" "$@" >/dev/null
  else
    cmake -G Ninja -S . -B "$dir" "$@" >/dev/null
  fi
}
