#!/usr/bin/env bash
# Installs what is needed, builds the client and starts it against a local
# stand-in of the mall: a sample catalogue served by a file server and the
# stand-in mall, both on 127.0.0.1. Everything of the demo lives in
# $ORDALO_DEMO_DIR (default ~/ordalo-demo): the program folder, the settings,
# the file server's folder and the logs.
set -euo pipefail
cd "$(dirname "$0")/.."

# The client is a desktop program: its windows need an X display.
if [ -z "${DISPLAY:-}" ]; then
  echo "scripts/run.sh starts the client's windows and needs a desktop, but no X display is set (DISPLAY)." >&2
  echo "Run it in a terminal of the desktop. The tests need none: bash scripts/test.sh" >&2
  exit 1
fi

bash scripts/install-packages.sh
if [ ! -f build/build.ninja ]; then
  echo "Building the client for the first time: 5 to 8 minutes on 8 cores, longer on fewer."
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDALO_BUILD_BENCH=OFF
# Only what the demo runs; scripts/test.sh builds everything.
cmake --build build -j "$(nproc)" --target ordalo_demo
tools="$PWD/build/tools"

demo="${ORDALO_DEMO_DIR:-$HOME/ordalo-demo}"
mkdir -p "$demo/program" "$demo/config/Ordalo" "$demo/catalog"
chmod 700 "$demo/config" "$demo/config/Ordalo"
cp -a build/program/. "$demo/program/"

# The demo pharmacy's sign-in: made once, kept in the demo's own folder.
login="$demo/config/demo-login"
if [ ! -f "$login" ]; then
  (umask 077; printf 'pharm01\n%s\n' "$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')" > "$login")
fi
user="$(sed -n 1p "$login")"
password="$(sed -n 2p "$login")"
ftp_password="$(head -c 12 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"

"$tools/ordalo-catalog" --out "$demo/catalog" --masters 400 --seed 1 >/dev/null
public_key="$("$tools/ordalo-fileserver-content" --catalog "$demo/catalog" --out "$demo/fileserver" \
  --key "$demo/config/signing-key" | tail -n 1)"

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT

# Prints the port that the server started last reports in its output, once
# it has; fails when the server ends first or takes longer than a minute.
wait_for_port() {
  local out="$1" pattern="$2" server="${pids[-1]}" until=$((SECONDS + 60))
  while kill -0 "$server" 2>/dev/null && [ "$SECONDS" -lt "$until" ]; do
    if port="$(grep -Eo "$pattern" "$out" 2>/dev/null | head -n 1)" && [ -n "$port" ]; then
      grep -Eo '[0-9]+$' <<<"$port"
      return 0
    fi
    sleep 0.1
  done
  echo "a demo server did not start; see $out" >&2
  return 1
}

"$tools/ordalo-mall" --port 0 --data "$demo/catalog" --user "$user" --password "$password" \
  --log "$demo/mall.log" >"$demo/mall.out" 2>&1 &
pids+=($!)
mall_port="$(wait_for_port "$demo/mall.out" 'listening.*[0-9]+$')"

ORDALO_FTP_PASSWORD="$ftp_password" "$tools/ordalo-ftp-server" "$demo/fileserver" ordalo 0 \
  "$demo/ftp.log" >"$demo/ftp.out" 2>&1 &
pids+=($!)
ftp_port="$(wait_for_port "$demo/ftp.out" '^[0-9]+$')"

conf="$demo/config/Ordalo/ordalo.conf"
(umask 077; cat > "$conf" <<CONF
[Site]
MallUrl=http://127.0.0.1:$mall_port
ImageUrl=http://127.0.0.1:$mall_port
AgentUrl=http://127.0.0.1:$mall_port
LegalUrl=http://127.0.0.1:$mall_port
MallDomain=127.0.0.1
FlashHost=http://127.0.0.1:$mall_port
HelpPhone=080-000-0000
FtpHost=127.0.0.1
FtpPort=$ftp_port
FtpUser=ordalo
FtpPassword=$ftp_password
FilePublicKey=$public_key
CONF
)
chmod 600 "$conf"

export XDG_CONFIG_HOME="$demo/config"
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
# Qt's own folder for the session, which a desktop sets and a bare terminal may not.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$demo/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
# The browser engine reports how it starts (its parameters, the sandbox left
# off for root) and that it found no OpenGL, which the client leaves aside on
# purpose and draws in software; none of it is a fault. Those reports are
# left out; any other message, an error included, is shown. Rules the caller
# set win over these.
export QT_LOGGING_RULES="qt.webenginecontext.info=false;default.info=false${QT_LOGGING_RULES:+;$QT_LOGGING_RULES}"
quiet=(-e 'QXcbIntegration: Cannot create platform OpenGL context, neither GLX nor EGL are enabled'
       -e 'No suitable graphics backend found' -e '')
cd "$demo/program"
./Ordalo_pro.exe 2> >(grep --line-buffered -v -x -F "${quiet[@]}" >&2) &
client=$!
pids=("$client" "${pids[@]}")

# The sign-in comes last, once the login window is on the screen.
while kill -0 "$client" 2>/dev/null && ! xdotool search --onlyvisible --pid "$client" >/dev/null 2>&1; do
  sleep 0.2
done
if ! kill -0 "$client" 2>/dev/null; then
  status=0
  wait "$client" || status=$?
  echo "The client ended before its login window showed (status $status); is it running already?" >&2
  exit 1
fi
echo "Stand-in mall on http://127.0.0.1:$mall_port, file server on port $ftp_port."
echo "Sign in as: $user  password: $password"
wait "$client"
