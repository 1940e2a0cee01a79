# Sourced by the set-up scripts: ensure_packages PACKAGE... installs the Debian
# packages that are missing, as root or through sudo, or says how and fails.
# Each script installs its own list and no more.

# ./play.sh: what configuring, building and playing the game need.
play_packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev)
# ./test.sh, besides the above: the test and benchmark libraries, what
# makes and checks the Debian package, a virtual X display for the
# window's tests that need a real window system, and strace, which watches
# how the outputs are made (their modes, synced before they take their names).
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev dpkg-dev file lintian desktop-file-utils xvfb xauth strace)
# bench/run.sh, besides the above: a virtual display and the tools of the measurements.
bench_packages=(xvfb xauth libx11-6 libxtst6 python3 time)
# tools/fuzz.sh, besides the above: clang and its libFuzzer.
fuzz_packages=(clang libclang-rt-14-dev)
# ./web.sh and ./test.sh (through tools/build-web.sh): what builds and serves the web page.
web_packages=(emscripten python3)
# ./test.sh, besides the above: the real browser that the page's tests drive.
browser_test_packages=(chromium chromium-driver python3-selenium poppler-utils)

ensure_packages() {
    local missing=() p
    if command -v dpkg-query >/dev/null 2>&1; then
        for p in "$@"; do
            dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
        done
    fi
    ((${#missing[@]})) || return 0

    # All of it on standard error: standard output may be the game's.
    echo "Installing missing packages: ${missing[*]}" >&2
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update >&2
        DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >&2
    elif command -v sudo >/dev/null 2>&1; then
        sudo apt-get update >&2
        sudo DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >&2
    else
        echo "These packages are missing and neither root nor sudo is available. Install them with:" >&2
        echo "  apt-get install ${missing[*]}" >&2
        return 1
    fi
}
