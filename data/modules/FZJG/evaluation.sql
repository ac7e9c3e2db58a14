-- 负债与权益结构分析, evaluation: the debt ratio of the analysis period and the first
-- reference period, the equity ratio and the share of current liabilities, their usual range as
-- constants, and the rule trees that judge the capital structure. IF0201 is the report's
-- conclusion; IF0202, the change against the reference period, is read through the rule-output
-- variable Var0208, so a missing reference period only drops that sentence.
INSERT INTO TVariable (FVarID, FConID, FTbName, FType, FVarFormual, FVarFormualDesplay, FTypeStr, FpmStr,
                       FValueType, FFormat, FHsl, Fpm, FValueField) VALUES
    ('Var0203', '', '', 1, '[Var0201]' || char(10) || '/(' || char(10) || '[Var0201]' || char(10) || '+' || char(10) || '[Var0202]' || char(10) || ')', '负债合计' || char(10) || '/(' || char(10) || '负债合计' || char(10) || '+' || char(10) || '所有者权益合计' || char(10) || ')', '9' || char(10) || '5' || char(10) || '9' || char(10) || '5' || char(10) || '9' || char(10) || '5', '', 0, '2', 100, 0, ''),
    ('Var0213', '', '', 1, '[Var0211]' || char(10) || '/(' || char(10) || '[Var0211]' || char(10) || '+' || char(10) || '[Var0212]' || char(10) || ')', '负债合计' || char(10) || '/(' || char(10) || '负债合计' || char(10) || '+' || char(10) || '所有者权益合计' || char(10) || ')', '9' || char(10) || '5' || char(10) || '9' || char(10) || '5' || char(10) || '9' || char(10) || '5', '', 0, '2', 100, 0, ''),
    ('Var0206', '', '', 1, '[Var0201]' || char(10) || '/' || char(10) || '[Var0202]', '负债合计' || char(10) || '/' || char(10) || '所有者权益合计', '9' || char(10) || '5' || char(10) || '9', '', 0, '2', 1, 0, ''),
    ('Var0207', '', '', 1, '[Var0204]' || char(10) || '/' || char(10) || '[Var0201]', '流动负债合计' || char(10) || '/' || char(10) || '负债合计', '9' || char(10) || '5' || char(10) || '9', '', 0, '2', 100, 0, ''),
    ('Var0221', '', '', 2, '40', '资产负债率适中区间下限', '', '', 0, '2', 1, 0, ''),
    ('Var0222', '', '', 2, '60', '资产负债率适中区间上限', '', '', 0, '2', 1, 0, ''),
    ('Var0208', '', '', 3, 'IF0202', '资产负债率变动', '', '', 0, '', 1, 0, '');

INSERT INTO FIfEx (FIfId, FFullId, FIfParentId, FSx, FIfName, FIfFormula, FIfFormulaDisplay, FTypStr, FpmStr,
                   FIfResult, FIfResultTyp, FIfResultDisplay, FIfColor) VALUES
    ('IF0201', '1', NULL, 1, '负债率低', '[Var0203]<[Var0221]', '[Var0203]<[Var0221]', '6', '3', '资产负债率为' || char(10) || 'Var0203' || char(10) || '%，低于40%，资本结构稳健，财务风险较低，但财务杠杆利用不足。', '0' || char(10) || '1' || char(10) || '0', '资产负债率为Var0203%，低于40%，资本结构稳健，财务风险较低，但财务杠杆利用不足。', 'clBlack'),
    ('IF0201', '2', NULL, 2, '负债率适中', '([Var0203]>=[Var0221])' || char(10) || ' and ' || char(10) || '([Var0203]<=[Var0222])', '([Var0203]>=[Var0221])' || char(10) || ' and ' || char(10) || '([Var0203]<=[Var0222])', '6' || char(10) || '5' || char(10) || '6', '3' || char(10) || '0' || char(10) || '3', '资产负债率为' || char(10) || 'Var0203' || char(10) || '%，处于40%至60%的适中区间，财务杠杆运用较为合理。', '0' || char(10) || '1' || char(10) || '0', '资产负债率为Var0203%，处于40%至60%的适中区间，财务杠杆运用较为合理。', 'clBlack'),
    ('IF0201', '3', NULL, 3, '负债率高', '[Var0203]>[Var0222]', '[Var0203]>[Var0222]', '6', '3', '资产负债率为' || char(10) || 'Var0203' || char(10) || '%，高于60%，长期偿债压力较大，应控制负债规模。', '0' || char(10) || '1' || char(10) || '0', '资产负债率为Var0203%，高于60%，长期偿债压力较大，应控制负债规模。', 'clBlack'),
    ('IF0201', '4', NULL, 4, '产权比率低', '[Var0206]<1', '[Var0206]<1', '6', '2', '产权比率为' || char(10) || 'Var0206' || char(10) || '，股东权益对债权人权益的保障较为充分。', '0' || char(10) || '1' || char(10) || '0', '产权比率为Var0206，股东权益对债权人权益的保障较为充分。', 'clBlack'),
    ('IF0201', '5', NULL, 5, '产权比率高', '[Var0206]>=1', '[Var0206]>=1', '6', '2', '产权比率为' || char(10) || 'Var0206' || char(10) || '，债权人权益的保障程度偏低。', '0' || char(10) || '1' || char(10) || '0', '产权比率为Var0206，债权人权益的保障程度偏低。', 'clBlack'),
    ('IF0201', '6', NULL, 6, '短期负债为主', '[Var0207]>60', '[Var0207]>60', '6', '2', '负债中流动负债占' || char(10) || 'Var0207' || char(10) || '%，债务以短期为主，需合理安排资金以应对集中偿付。', '0' || char(10) || '1' || char(10) || '0', '负债中流动负债占Var0207%，债务以短期为主，需合理安排资金以应对集中偿付。', 'clBlack'),
    ('IF0201', '7', NULL, 7, '变动', '[Var0208]<>''N/A''', '[Var0208]<>''N/A''', '6', '1', 'Var0208', '1', 'Var0208', 'clBlack'),
    ('IF0202', '1', NULL, 1, '参照期', '[Cs2]<>''''', '[Cs2]<>''''', '6', '1', '与' || char(10) || 'Cs2' || char(10) || '相比，资产负债率由' || char(10) || 'Var0213', '0' || char(10) || '1' || char(10) || '0' || char(10) || '1', '与Cs2相比，资产负债率由Var0213', 'clBlack'),
    ('IF0202', '11', '1', 1, '下降', '[Var0203]<[Var0213]', '[Var0203]<[Var0213]', '6', '3', '%降至' || char(10) || 'Var0203' || char(10) || '%，财务风险有所下降。', '0' || char(10) || '1' || char(10) || '0', '%降至Var0203%，财务风险有所下降。', 'clBlack'),
    ('IF0202', '12', '1', 2, '上升', '[Var0203]>=[Var0213]', '[Var0203]>=[Var0213]', '6', '3', '%升至' || char(10) || 'Var0203' || char(10) || '%，财务风险有所上升。', '0' || char(10) || '1' || char(10) || '0', '%升至Var0203%，财务风险有所上升。', 'clBlack');
