-- 资产结构分析: the asset totals of the balance sheet for the analysis period (Cs1) and the
-- first reference period (Cs2).
INSERT INTO TVariable (FVarID, FConID, FTbName, FType, FVarFormual, FVarFormualDesplay, FTypeStr, FpmStr,
                       FValueType, FFormat, FHsl, Fpm, FValueField) VALUES
    ('Var0101', '', '资产负债表$', 0, '[项目]=''资产总计''', '项目=资产总计', '0', '0', 0, '2', 1, 1, 'Cs1'),
    ('Var0102', '', '资产负债表$', 0, '[项目]=''流动资产合计''', '项目=流动资产合计', '0', '0', 0, '2', 1, 1, 'Cs1'),
    ('Var0103', '', '资产负债表$', 0, '[项目]=''非流动资产合计''', '项目=非流动资产合计', '0', '0', 0, '2', 1, 1, 'Cs1'),
    ('Var0111', '', '资产负债表$', 0, '[项目]=''资产总计''', '项目=资产总计', '0', '0', 0, '2', 1, 1, 'Cs2'),
    ('Var0112', '', '资产负债表$', 0, '[项目]=''流动资产合计''', '项目=流动资产合计', '0', '0', 0, '2', 1, 1, 'Cs2'),
    ('Var0113', '', '资产负债表$', 0, '[项目]=''非流动资产合计''', '项目=非流动资产合计', '0', '0', 0, '2', 1, 1, 'Cs2');
