#!/usr/bin/env bash
# Makes sure the Debian packages that build and test Largada are installed.
# As root it installs what is missing; otherwise it prints the one apt-get
# line to run and fails.
set -euo pipefail

paquetes=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core libbullet-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
)

faltan=()
for p in "${paquetes[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]; then
    faltan+=("$p")
  fi
done

[ ${#faltan[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Instalando paquetes que faltan: ${faltan[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${faltan[@]}" >&2
else
  echo "Faltan paquetes de Debian. Instálalos con:" >&2
  echo "  sudo apt-get install -y ${faltan[*]}" >&2
  exit 1
fi
