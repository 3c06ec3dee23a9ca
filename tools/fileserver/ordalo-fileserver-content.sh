#!/usr/bin/env bash
# Lays out a folder that an FTP server can offer as Ordalo's file server:
#   ordalo.zip    the seven catalogue text files (and schema.ini when present)
#   version.ifo   the version list: a header line, then "name,version" lines
#   UnzDll.dll    the unzip library, when --unzdll names one
#   the files given with --add, listed in version.ifo
# and beside every one of them its minisign signature "<name>.minisig", made
# with the key pair in the key folder (generated, without a password, when
# the folder holds none). The public key line, which goes into the client's
# FilePublicKey setting, is printed on the last line.
set -euo pipefail

usage() {
  cat <<'TEXT'
Usage: ordalo-fileserver-content --catalog DIR --out DIR --key DIR
                                 [--unzdll FILE] [--add FILE VERSION]...
  --catalog DIR   folder holding the seven catalogue text files
  --out DIR       the file server's folder (made when missing)
  --key DIR       folder of the signing key pair ordalo.key / ordalo.pub
  --unzdll FILE   also offer this file as UnzDll.dll
  --add FILE N    also offer FILE, listed in version.ifo with version N
TEXT
}

catalog="" out="" key="" unzdll=""
added=() versions=()
while [ $# -gt 0 ]; do
  case "$1" in
    --catalog) catalog="${2:?}"; shift 2 ;;
    --out) out="${2:?}"; shift 2 ;;
    --key) key="${2:?}"; shift 2 ;;
    --unzdll) unzdll="${2:?}"; shift 2 ;;
    --add) added+=("${2:?}"); versions+=("${3:?}"); shift 3 ;;
    -h|--help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
done
if [ -z "$catalog" ] || [ -z "$out" ] || [ -z "$key" ]; then
  usage >&2
  exit 2
fi
for n in "${versions[@]}"; do
  [[ "$n" =~ ^[0-9]+$ ]] || { echo "not a version number: $n" >&2; exit 2; }
done

mkdir -p "$out" "$key"
out="$(cd "$out" && pwd)"
if [ ! -f "$key/ordalo.key" ]; then
  minisign -G -W -p "$key/ordalo.pub" -s "$key/ordalo.key" >/dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for name in ctg_disp.txt Disp_Goods_Group.txt Goods_Info.txt Goods_Master.txt \
            Seller_Info.txt Seller_Info_Area.txt Spc_Goods_Info.txt schema.ini; do
  source="$(find "$catalog" -maxdepth 1 -type f -iname "$name" -print -quit)"
  if [ -z "$source" ]; then
    [ "$name" = schema.ini ] && continue
    echo "the catalogue folder lacks $name" >&2
    exit 1
  fi
  cp "$source" "$work/$name"
done
rm -f "$out/ordalo.zip"
(cd "$work" && zip -q -X "$out/ordalo.zip" ./*)

{
  printf 'Ordalo version list\r\n'
  for i in "${!added[@]}"; do
    name="$(basename "${added[$i]}")"
    if [[ "$name" == *,* ]]; then
      echo "a listed file name cannot hold a comma: $name" >&2
      exit 1
    fi
    cp "${added[$i]}" "$out/$name"
    printf '%s,%s\r\n' "$name" "${versions[$i]}"
  done
} > "$out/version.ifo"
if [ -n "$unzdll" ]; then
  cp "$unzdll" "$out/UnzDll.dll"
fi

# minisign's own trusted comment ("timestamp:<n>\tfile:<name>\thashed") names
# the signed file; the client takes a signature only for the file of that
# name, so each file is signed under the name it is offered by.
find "$out" -maxdepth 1 -type f -name '*.minisig' -delete
find "$out" -maxdepth 1 -type f ! -name '*.minisig' -print0 |
  while IFS= read -r -d '' file; do
    minisign -S -s "$key/ordalo.key" -m "$file" >/dev/null
  done

sed -n 2p "$key/ordalo.pub"
