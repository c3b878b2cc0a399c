#!/usr/bin/env bash
# Replays each fuzz target's inputs (its seeds in fuzz/corpus/, and with
# --grown also its working corpus in build-fuzz/corpus/) and prints, per
# target, how much of the code it names was reached: functions entered and
# branch edges taken, from libFuzzer's -print_coverage. Needs the targets
# built (bash scripts/fuzz.sh builds them).
#   bash scripts/fuzz-coverage.sh [--grown] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

grown=0 targets=()
for arg in "$@"; do
  case "$arg" in
    --grown) grown=1 ;;
    -h|--help) sed -n 2,7p "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) targets+=("$arg") ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^sheetport_fuzz_target(\([a-z_0-9]*\).*/\1/p' fuzz/CMakeLists.txt)
fi

# The code each target is meant to reach: source files, or file:function.
code_of() {
  case "$1" in
    script_parser)   echo 'host/script/ScriptParser.cpp host/script/StatementCheck.cpp host/script/ControlName.cpp' ;;
    bundle_reader)   echo 'platform/terminal/bundle/BundleReader.cpp platform/terminal/bundle/TsvFile.cpp platform/terminal/bundle/BundleWriter.cpp platform/terminal/bundle/BundleFolder.cpp platform/terminal/store/SymbolStoreWriter.cpp platform/terminal/store/SymbolStoreReader.cpp' ;;
    dialog_template) echo 'platform/afx/DialogTemplate.cpp' ;;
    field_table)     echo 'fields/FieldTbl.cpp' ;;
    title_value)     echo 'fields/Title.cpp' ;;
    id_text)         echo 'symbols/IDText.cpp symbols/IDList.cpp symbols/SymbolList.cpp' ;;
    hist_date)       echo 'ui/settings/HistDate.cpp' ;;
    field_list)      echo 'ui/settings/FieldListEditor.cpp' ;;
    typed_symbol)    echo 'ui/selection/GroupListFind.cpp platform/terminal/symbols/SymbolDatabase.cpp platform/terminal/symbols/SymbolCatalog.cpp' ;;
    symbol_store)    echo 'platform/terminal/store/SymbolStoreReader.cpp platform/terminal/store/SymbolStoreCheck.cpp platform/terminal/store/SymbolCatalogLoader.cpp platform/terminal/store/DatabaseFolder.cpp platform/sqlite/Database.cpp' ;;
    typed_text)      echo 'platform/afx/automation/Automation.cpp:DecodeTypedText' ;;
    spin_box_text)   echo 'platform/terminal/widgets/SpinBoxText.cpp' ;;
    exchange_number) echo 'platform/afx/mfc/DDX.cpp:AfxParseInteger' ;;
    symbol_catalog)  echo 'platform/terminal/symbols/SymbolCatalog.cpp:::AddSymbol( platform/terminal/symbols/SymbolCatalog.cpp:::AppendSymbol( platform/terminal/symbols/SymbolCatalog.cpp:::IndexSymbols( platform/terminal/symbols/SymbolCatalog.cpp:::IndexSymbol( platform/terminal/symbols/SymbolCatalog.cpp:::GrowCodeIndex( platform/terminal/symbols/SymbolCatalog.cpp:::FindCode(' ;;
    command_line)    echo 'host/HostProgram.cpp host/Command.cpp host/DataCommands.cpp host/RunCommand.cpp host/DialogCommands.cpp' ;;
    *)               echo '' ;;
  esac
}

printf '%-16s %-12s %-14s %s\n' target functions edges inputs
for name in "${targets[@]}"; do
  inputs=(fuzz/corpus/"$name")
  [ $grown -eq 1 ] && [ -d build-fuzz/corpus/"$name" ] && inputs+=(build-fuzz/corpus/"$name")
  count=$(find "${inputs[@]}" -type f | wc -l)
  report=$(build-fuzz/bin/fuzz_"$name" -runs=0 -print_coverage=1 "${inputs[@]}" 2>&1 | grep -E '^(UN)?COVERED_FUNC' || true)
  funcs=0 hit=0 edges=0 taken=0
  for place in $(code_of "$name"); do
    file=${place%%:*} func=
    [ "$place" != "$file" ] && func=${place#*:}
    while read -r kind _ calls _ pair rest; do
      [ -n "$func" ] && [[ "$rest" != *"$func"* ]] && continue
      funcs=$((funcs + 1))
      [ "$kind" = COVERED_FUNC: ] && hit=$((hit + 1))
      taken=$((taken + ${pair%/*})); edges=$((edges + ${pair#*/}))
    done < <(grep -F "/$file:" <<<"$report" || true)
  done
  printf '%-16s %-12s %-14s %s\n' "$name" "$hit/$funcs" "$taken/$edges" "$count"
done
