# Shared by the scripts beside this file; not run by itself.

set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the packages of packages.txt that are missing.
install_packages() {
  local needed missing=() package as_root=()
  mapfile -t needed < <(grep -vE '^\s*(#|$)' "$root/packages.txt")
  if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian. The project needs your system's equivalents of: ${needed[*]}" >&2
    return
  fi
  for package in "${needed[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "Installing: ${missing[*]}"
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure PRESET: makes build/PRESET unless it is there.
configure() {
  install_packages
  [[ -f $root/build/$1/build.ninja ]] || (cd "$root" && cmake --preset "$1")
}

# build PRESET [TARGET...]: builds the targets, or everything, into build/PRESET.
build() {
  local preset=$1
  shift
  configure "$preset"
  cmake --build "$root/build/$preset" --parallel "$(nproc)" --target "${@:-all}"
}
