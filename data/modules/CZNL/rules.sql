-- 流动性指标分析: the balance-sheet totals that the liquidity ratios are built from, for the
-- analysis period (Cs1).
INSERT INTO TVariable (FVarID, FConID, FTbName, FType, FVarFormual, FVarFormualDesplay, FTypeStr, FpmStr,
                       FValueType, FFormat, FHsl, Fpm, FValueField) VALUES
    ('Var0351', '', '资产负债表$', 0, '[项目]=''流动资产合计''', '项目=流动资产合计', '0', '0', 0, '2', 1, 1, 'Cs1'),
    ('Var0352', '', '资产负债表$', 0, '[项目]=''流动负债合计''', '项目=流动负债合计', '0', '0', 0, '2', 1, 1, 'Cs1'),
    ('Var0353', '', '资产负债表$', 0, '[项目]=''存货''', '项目=存货', '0', '0', 0, '2', 1, 1, 'Cs1'),
    ('Var0354', '', '资产负债表$', 0, '[项目]=''货币资金''', '项目=货币资金', '0', '0', 0, '2', 1, 1, 'Cs1');
