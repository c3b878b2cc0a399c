"""The SheetPort cell functions as Calc lists them: method of the add-in
interface, display names, help texts and argument descriptions, in English
(the names used in files) and both Chinese languages."""

CATEGORY = "Add-In"


def _t(en, tw, cn):
    return {"en-US": en, "zh-TW": tw, "zh-CN": cn}


_SYMBOL = {"name": "symbol", "display": _t("Symbol", "商品代碼", "商品代码"),
           "help": _t("The symbol's code, e.g. 2330.TW", "商品代碼，例如 2330.TW", "商品代码，例如 600000.SH")}
_FIELD = {"name": "field", "display": _t("Field", "欄位", "字段"),
          "help": _t("The quote field's id", "報價欄位代號", "报价字段代号")}

FUNCTIONS = [
    {"method": "spCaption", "display": _t("SHEETPORT.CAPTION", "SHEETPORT.商品名稱", "SHEETPORT.商品名称"),
     "help": _t("The symbol's caption in the interface language.", "商品的名稱。", "商品的名称。"),
     "params": [_SYMBOL]},
    {"method": "spFieldName", "display": _t("SHEETPORT.FIELDNAME", "SHEETPORT.欄位名稱", "SHEETPORT.字段名称"),
     "help": _t("The name of a quote field.", "報價欄位的名稱。", "报价字段的名称。"),
     "params": [_FIELD]},
    {"method": "spHistFieldName", "display": _t("SHEETPORT.HISTFIELDNAME", "SHEETPORT.歷史欄位名稱", "SHEETPORT.历史字段名称"),
     "help": _t("The name of a history field.", "歷史資料欄位的名稱。", "历史数据字段的名称。"),
     "params": [{"name": "field", "display": _t("Field", "欄位", "字段"),
                 "help": _t("The history field's id", "歷史資料欄位代號", "历史数据字段代号")}]},
    {"method": "spQuote", "display": _t("SHEETPORT.QUOTE", "SHEETPORT.報價", "SHEETPORT.报价"),
     "help": _t("A live quote value; it updates by itself, without recalculation.",
                "即時報價，自動更新，不需重新計算。", "实时报价，自动更新，不需重新计算。"),
     "params": [_SYMBOL, _FIELD]},
    {"method": "spQuotes", "display": _t("SHEETPORT.QUOTES", "SHEETPORT.報價組", "SHEETPORT.报价组"),
     "help": _t("Live quote values of several fields of one symbol, as one row (an array formula).",
                "一個商品數個欄位的即時報價，成一列（陣列公式）。", "一个商品数个字段的实时报价，成一行（数组公式）。"),
     "params": [_SYMBOL, {"name": "fields", "display": _t("Fields", "欄位", "字段"),
                          "help": _t("Field ids: a range, or a text such as \"6;7;8\"",
                                     "欄位代號：儲存格範圍，或如 \"6;7;8\" 的文字",
                                     "字段代号：单元格区域，或如 \"6;7;8\" 的文本")}]},
    {"method": "spQuoteStatus", "display": _t("SHEETPORT.QUOTESTATUS", "SHEETPORT.報價狀態", "SHEETPORT.报价状态"),
     "help": _t("\"live\", \"simulated\" or \"stale\" (the server is gone; the last value is kept), or the reason of an error.",
                "\"live\"、\"simulated\" 或 \"stale\"（伺服器已離線，保留最後數值），或錯誤原因。",
                "\"live\"、\"simulated\" 或 \"stale\"（服务器已离线，保留最后数值），或错误原因。"),
     "params": [_SYMBOL, _FIELD]},
    {"method": "spHistory", "display": _t("SHEETPORT.HISTORY", "SHEETPORT.歷史資料", "SHEETPORT.历史数据"),
     "help": _t("History bars as an array: a date column and one column per field.",
                "歷史資料陣列：日期欄與每個欄位一欄。", "历史数据数组：日期列与每个字段一列。"),
     "params": [_SYMBOL,
                {"name": "fields", "display": _t("Fields", "欄位", "字段"),
                 "help": _t("History field ids: a range, a number, or a text such as \"1;2;3;4\"",
                            "歷史欄位代號：範圍、數字或如 \"1;2;3;4\" 的文字",
                            "历史字段代号：区域、数字或如 \"1;2;3;4\" 的文本")},
                {"name": "frequency", "display": _t("Frequency", "頻率", "频率"),
                 "help": _t("Data frequency: 8 day, 9 week, 10 month, 2 one minute ...",
                            "資料頻率：8 日線、9 週線、10 月線、2 1分鐘 …", "数据频率：8 日线、9 周线、10 月线、2 1分钟 …")},
                {"name": "count", "display": _t("Count", "筆數", "笔数"),
                 "help": _t("Number of bars (leave empty for a date range)", "筆數（以日期範圍時留空）", "笔数（以日期范围时留空）")},
                {"name": "start", "display": _t("Start", "起始日", "起始日"),
                 "help": _t("First date of a date range", "日期範圍的起始日", "日期范围的起始日")},
                {"name": "end", "display": _t("End", "截止日", "截止日"),
                 "help": _t("Last date of a date range", "日期範圍的截止日", "日期范围的截止日")}]},
]
