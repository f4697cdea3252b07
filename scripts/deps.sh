#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any is missing.
# Sourced by run.sh and test.sh. As an ordinary user it prints the apt-get line to run instead.
PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-noto-core fonts-tlwg-loma-otf
  xvfb xauth clang-format libimgui-dev
)

eggfront_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

eggfront_install_deps() {
  local missing
  missing=$(eggfront_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing >/dev/null || {
      echo "apt-get failed to install: $missing" >&2
      return 1
    }
  else
    echo "Missing Debian packages. Run:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    return 1
  fi
}
