#!/usr/bin/env bash
# The configure-time cipher (cmake/encipher.cmake) must give exactly what the game's own cipher
# gives, or the game could not read its stored configurations.
#   check_configure_cipher.sh CIPHER_TOOL CMAKE MODULE KEY
set -euo pipefail
tool="$1"; cmake="$2"; module="$3"; key="$4"
for text in a ab abc abcd '谜案笔记 appId=42' '{"mediaId":"m","mediaKey":"k; x"}' \
            'a text longer than the key, so the key starts again from its first byte'; do
  want="$("$tool" encrypt "$text")"
  got="$("$cmake" -DTEXT="$text" -DKEY="$key" -P "$module")"
  if [ "$want" != "$got" ]; then
    echo "configure cipher differs for '$text': $got, game: $want" >&2
    exit 1
  fi
done
echo "configure-time cipher matches the game's"
