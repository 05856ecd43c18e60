#!/bin/sh
# Regenerates the sample installation's data files, byte for byte as
# committed in sample/console/Norvasta_Report/.
#
#   regenerate-sample-data.sh PATH/TO/reports-datagen [OUTPUT_DIR]
#
# OUTPUT_DIR defaults to sample/console/Norvasta_Report. The sample data test
# runs this script into a temporary directory and compares the results.
set -eu

GEN=${1:?usage: regenerate-sample-data.sh PATH/TO/reports-datagen [OUTPUT_DIR]}
OUT=${2:-$(dirname "$0")/../console/Norvasta_Report}
SEED=20261213

gen() {
  "$GEN" --seed "$SEED" --out "$OUT" "$@"
}

# PC inventories: one record per PC.
gen --records 150 \
  --report TVRC_Hardware_2 --report TVRC_Node --report TVRC_PC --report TVRC_Hardware \
  --report TVR_Hardware --report TVR_Hardware_OS --report TVR_Hardware_SP \
  --report TVR_Hardware_CPU --report TVR_Hardware_User --report TVR_Hardware_Detail
# Two records per PC.
gen --records 300 --report TVR_Hardware_HDD
# Distinct names.
gen --records 120 --report TVRC_Software_2 --report TVR_Virus_List --report TVR_MalCode_List
# Installations and detections, raw, for tables, groups and top-10 charts.
gen --records 400 \
  --report TVRC_Software --report TVRC_Software_Install --report TVRC_Virus --report TVRC_Adware \
  --report TVR_Software --report TVR_Software_All --report TVR_Software_Top10 \
  --report TVR_Software_Type --report TVR_Software_Detail \
  --report TVR_Virus_Detail --report TVR_Virus_Group --report TVR_Virus_Node \
  --report TVR_Virus_Top10 --report TVR_Virus_User --report TVR_Virus_User_Top10 \
  --report TVR_MalCode_Detail --report TVR_MalCode_Group --report TVR_MalCode_Node \
  --report TVR_MalCode_Top10 --report TVR_MalCode_User --report TVR_MalCode_User_Top10 \
  --report TVR_Virus_Month --report TVR_MalCode_Month
# UTF-16 LE with a BOM, as some console tools write them.
gen --records 300 --encoding utf16le --report TVR_Hardware_Memory
gen --records 250 --encoding utf16le --report TVRC_Log
